#pragma once
#include "packages/bicycle/BicycleStats.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace eng {
class GameObject;
class Transform;
class World;
} // namespace eng

namespace pkg {

// What to build: which of the five bicycles (1..5: frame colour and default stats), where.
struct BicycleDef {
    int vehicleNumber = 1;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    eng::GameObject* parent = nullptr;
    bool active = true; // build inactive to keep it as a template to copy
};

// The objects of a built bicycle, for wiring a game's own components onto them.
struct BicycleParts {
    eng::GameObject* root = nullptr;       // "Bicycle_<n>", tag "Player": Rigidbody, frame
                                           // collider, BicycleController
    eng::GameObject* trigger = nullptr;    // "PlayerCollider", tag "PlayerCollider": trigger
    eng::GameObject* look = nullptr;       // "look": BicycleTumble; all that is drawn
    eng::GameObject* frame = nullptr;      // "body" under the look: the frame's meshes
    eng::GameObject* frontWheel = nullptr; // "wheel_front" under the look: WheelCollider, mesh
    eng::GameObject* rearWheel = nullptr;  // "wheel_rear" under the look: WheelCollider, mesh
    eng::GameObject* pedals = nullptr;     // "bicycle_pedals": the ride's crank (a game adds
                                           // its pedal component here); the look's "crank"
                                           // is drawn turning with it
    eng::GameObject* pedalLeft = nullptr;  // "pedal_left", child of the ride's crank
    eng::GameObject* pedalRight = nullptr; // "pedal_right", child of the ride's crank
    eng::GameObject* rider = nullptr;      // "char_anim" under the look: RiderAnimation,
                                           // Animator, figure
    eng::GameObject* com = nullptr;        // "CoM": the centre-of-mass marker
};

// The garage's default stats of bicycle 1..5 (out-of-range numbers are clamped).
BicycleStats DefaultBicycleStats(int vehicleNumber);

// A part of a built bicycle by name: a child of the root or of its look.
eng::Transform* FindBicyclePart(const eng::Transform& root, std::string_view name);

// Builds the whole bicycle object tree with those default stats.
BicycleParts BuildBicycle(eng::World& world, const BicycleDef& def = {});

} // namespace pkg
