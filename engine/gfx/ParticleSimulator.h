#pragma once
#include "engine/core/ObjectId.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace eng {

class World;

// Moves the particles of every ParticleSystem for drawing. A play (a new play_count)
// bursts `burst_count` particles, a playing system emits `emission_rate` per second;
// each flies out in a random direction at `start_speed`, slows, sinks a little, and fades
// over `start_lifetime`. Scaled time drives it, so a paused race freezes its explosions.
// The generator is seeded, so the same frames give the same picture.
class ParticleSimulator {
public:
    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime, size;
        glm::vec4 color;
    };

    void step(World& world, float dt);
    // Centre and size, then colour with the fade applied: what the GPU draws.
    void collect(std::vector<float>& out) const;
    std::size_t live() const;

private:
    struct State {
        int seen_plays = 0;
        float emit_debt = 0.0f;
        std::vector<Particle> particles;
        bool touched = false;
    };
    std::unordered_map<ObjectId, State> systems_;
    std::mt19937 random_{20240611u};
};

} // namespace eng
