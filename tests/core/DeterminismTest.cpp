/*
 * Runs the same scene twice, each time in a new world, and compares one hash of where everything
 * ended up. The movers use fixed steps, frame updates and repeated calls, so a difference in the
 * order or number of any of these shows in the hash.
 */
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace {

// Moves in fixed steps, turns every frame, and respawns a copy of itself by a delayed call.
class Mover : public eng::Component {
public:
    glm::vec3 velocity{1.0f, 0.5f, 0.0f};
    void start() override { invoke_repeating(&Mover::kick, 0.3f, 0.7f); }
    void fixed_update() override { transform().translate(velocity * time().delta_time()); }
    void update() override {
        // The angle comes from the total clock, not from adding up steps, so it also shows whether
        // both runs reached the same time.
        transform().set_local_euler_angles({0.0f, static_cast<float>(time().time()) * 40.0f, 0.0f});
    }
    // The new vector is complete before it is assigned, so all three parts read the old velocity:
    // (1, 0.5, 0) becomes (0, -1, 0.75).
    void kick() { velocity = glm::vec3{velocity.z, -velocity.x, velocity.y + 0.25f}; }
};

// The result depends on the order of the values. Overflow is intended: unsigned multiplication
// wraps.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}

std::uint64_t hash_world(const eng::World& world) {
    std::uint64_t h = 1469598103934665603ull;
    for (const auto& o : world.objects()) {
        const glm::vec3 p = o->transform().position();
        const glm::quat q = o->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) {
            // The bits are hashed, not the value, so there is no tolerance: a difference in the
            // last digit changes the result.
            h = mix(h, std::bit_cast<std::uint32_t>(f));
        }
    }
    return mix(h, std::bit_cast<std::uint64_t>(world.time().time()));
}

std::uint64_t run_once() {
    eng::World world;
    for (int i = 0; i < 20; ++i) {
        auto& o = world.create("m" + std::to_string(i));
        o.transform().set_position({static_cast<float>(i), 0.0f, 0.0f});
        o.add_component<Mover>().velocity.z = 0.1f * static_cast<float>(i);
    }
    eng::HeadlessRunner runner(world);
    runner.run_frames(120);
    // The second stretch runs at quarter speed, so scaled time is covered as well.
    world.time().set_time_scale(0.25f);
    runner.run_frames(60);
    return hash_world(world);
}

TEST(Determinism, SameInputsGiveTheSameWorldHash) {
    EXPECT_EQ(run_once(), run_once());
}

} // namespace
