#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {
class GameObject;
class World;
} // namespace eng

namespace pkg {

class AICarController;

// Where to build an AI car.
struct AICarDef {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    eng::GameObject* parent = nullptr;
    float maximumSpeed = 100.0f; // km/h
};

// Builds an AI car: root "AICar" (Rigidbody, AICarController, box body collider tagged
// "AICarCollider"), "body" mesh, four wheels "wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"
// with WheelColliders. Enabled and driving at once; give it waypoints.
AICarController& BuildAICar(eng::World& world, const AICarDef& def = {});

} // namespace pkg
