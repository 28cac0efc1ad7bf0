/*
 * Keeps a list of particles for each ParticleSystem, advances them on the CPU and flattens them
 * into floats for drawing. A step marks the systems it finds, emits and moves their particles,
 * then drops the state of those it did not find. collect and live read what the last step left.
 */
#include "engine/gfx/ParticleSimulator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kDrag = 1.5f;    // per second: bursts slow quickly, like smoke
constexpr float kGravity = 2.0f; // m/s², a gentle sink

} // namespace

void ParticleSimulator::step(World& world, float dt) {
    for (auto& [id, state] : systems_) {
        state.touched = false;
    }
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> spread(0.6f, 1.0f);
    for (ParticleSystem* ps : world.find_components<ParticleSystem>()) {
        State& s = systems_[ps->id()];
        s.touched = true;
        const glm::vec3 origin = ps->transform().position();
        const auto cap = static_cast<std::size_t>(std::max(ps->max_particles, 0));
        auto emit = [&](int count) {
            // Particles beyond the cap are dropped, not owed to a later step.
            for (int i = 0; i < count && s.particles.size() < cap; ++i) {
                glm::vec3 dir{unit(random_), unit(random_), unit(random_)};
                const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
                // A vector this short has no reliable direction, and dividing by its length could
                // blow up, so it becomes straight up.
                dir = len > 1e-3f ? dir / len : glm::vec3(0, 1, 0);
                // The braces fix the order of the random draws, speed before lifetime, which a
                // repeatable picture needs. The lower bound on the lifetime keeps collect from
                // dividing by zero.
                s.particles.push_back({origin, dir * ps->start_speed * spread(random_), 0.0f,
                                       std::max(ps->start_lifetime, 0.01f) * spread(random_),
                                       ps->start_size, ps->start_color});
            }
        };
        // Compares counts, so several plays between two steps give a single burst.
        if (ps->play_count() != s.seen_plays) {
            s.seen_plays = ps->play_count();
            emit(ps->burst_count);
        }
        if (ps->is_playing() && ps->is_active_and_enabled()) {
            // Carries the fraction over. At 90 a second and a dt of 0.02, 1.8 emits 1 and keeps
            // 0.8; the next step reaches 2.6, emits 2 and keeps 0.6.
            s.emit_debt += ps->emission_rate * dt;
            const int whole = static_cast<int>(s.emit_debt);
            s.emit_debt -= static_cast<float>(whole);
            emit(whole);
        }
        // Exponential decay makes the drag over a second independent of how it is split into
        // frames.
        const float keep = std::exp(-kDrag * dt);
        for (Particle& p : s.particles) {
            p.age += dt;
            p.velocity = p.velocity * keep - glm::vec3(0.0f, kGravity * dt, 0.0f);
            p.position += p.velocity * dt;
        }
        std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.lifetime; });
    }
    // Systems destroyed or switched off with their object take their particles along.
    std::erase_if(systems_, [](const auto& entry) { return !entry.second.touched; });
}

void ParticleSimulator::collect(std::vector<float>& out) const {
    out.clear();
    for (const auto& [id, state] : systems_) {
        for (const Particle& p : state.particles) {
            // Stays above 0, as step has erased particles that reached their lifetime. At half
            // life a particle has 0.8 of its size and half its alpha.
            const float fade = 1.0f - p.age / p.lifetime;
            out.insert(out.end(),
                       {p.position.x, p.position.y, p.position.z, p.size * (0.6f + 0.4f * fade),
                        p.color.r, p.color.g, p.color.b, p.color.a * fade});
        }
    }
}

std::size_t ParticleSimulator::live() const {
    std::size_t n = 0;
    for (const auto& [id, state] : systems_) {
        n += state.particles.size();
    }
    return n;
}

} // namespace eng
