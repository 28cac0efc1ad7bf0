#include "packages/cameras/FollowTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace pkg {

namespace {

bool part_of(const eng::Collider& collider, const eng::Transform& root) {
    for (const eng::Transform* t = &collider.transform(); t; t = t->parent()) {
        if (t == &root) {
            return true;
        }
    }
    return false;
}

float wrap_angle(float radians) {
    constexpr float two_pi = 6.28318530718f;
    radians = std::fmod(radians + 3.14159265359f, two_pi);
    if (radians < 0.0f) {
        radians += two_pi;
    }
    return radians - 3.14159265359f;
}

float heading_of(const eng::Transform& t) {
    const glm::vec3 f = t.forward();
    return std::atan2(f.x, f.z);
}

// The camera may not end inside a wall: cast from the look point towards the wanted place
// and stop short of the first thing that is not the followed object itself.
glm::vec3 clear_of_walls(const eng::World& world, const eng::Transform& followed, glm::vec3 from,
                         glm::vec3 to, float margin) {
    const auto* physics = world.system<eng::PhysicsWorld>();
    if (!physics) {
        return to;
    }
    const glm::vec3 delta = to - from;
    const float length = glm::length(delta);
    if (length < 1e-4f) {
        return to;
    }
    const glm::vec3 dir = delta / length;
    glm::vec3 origin = from;
    float travelled = 0.0f;
    for (int tries = 0; tries < 4; ++tries) {
        auto hit = physics->raycast(origin, dir, length - travelled);
        if (!hit) {
            return to;
        }
        const eng::Collider* collider = hit->collider.get();
        if (collider && part_of(*collider, followed.game_object().transform().root())) {
            travelled += hit->distance + 0.01f;
            origin = from + dir * travelled;
            continue;
        }
        const float keep = std::max(0.0f, travelled + hit->distance - margin);
        return from + dir * keep;
    }
    return to;
}

} // namespace

void FollowTarget::SnapToTarget() {
    placed_ = false;
}

void FollowTarget::late_update() {
    const eng::Transform* followed = target.get();
    if (!followed) {
        return;
    }
    const float dt = time().delta_time();
    const float target_heading = heading_of(*followed);
    if (!placed_) {
        heading_ = target_heading;
    } else {
        const float turn = wrap_angle(target_heading - heading_);
        heading_ = wrap_angle(heading_ + turn * (1.0f - std::exp(-headingRate * dt)));
    }
    const glm::vec3 look = followed->position() + glm::vec3(0.0f, lookHeight, 0.0f);
    const glm::vec3 back{-std::sin(heading_), 0.0f, -std::cos(heading_)};
    glm::vec3 wanted = followed->position() + back * distance + glm::vec3(0.0f, height, 0.0f);
    eng::Transform& own = transform();
    glm::vec3 position = wanted;
    if (placed_) {
        const float blend = 1.0f - std::exp(-positionRate * dt);
        position = own.position() + (wanted - own.position()) * blend;
    }
    position = clear_of_walls(world(), *followed, look, position, wallMargin);
    own.set_position(position);
    own.look_at(look);
    placed_ = true;
}

} // namespace pkg
