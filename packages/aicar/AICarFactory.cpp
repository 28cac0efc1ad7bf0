/*
 * Assembles a car from a root body, a child box that is both collision shape and visible hull, and
 * four wheel children. The root stays inactive until everything is attached. The controller's
 * first start gathers the wheels and may raise the top speed by player rank, so both must be set
 * before activation.
 */
#include "packages/aicar/AICarFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "packages/aicar/AICarController.h"
#include "packages/carcontrol/WheelCollider.h"

namespace pkg {

AICarController& BuildAICar(eng::World& world, const AICarDef& def) {
    eng::GameObject& root = world.create("AICar", def.parent);
    root.set_active(false);
    root.transform().set_position(def.position);
    root.transform().set_rotation(def.rotation);
    auto& body = root.add_component<eng::Rigidbody>();
    body.set_mass(1200.0f);
    // A sleeping Bullet body isn't moved by engine force alone, so a car at rest could ignore its
    // throttle.
    body.set_keep_awake(true);
    body.set_damping(0.02f, 0.3f);

    eng::GameObject& hull = world.create("AICarCollider", &root);
    hull.tag = "AICarCollider";
    hull.transform().set_local_position({0.0f, 0.25f, 0.0f});
    hull.add_component<eng::BoxCollider>().set_size({1.8f, 0.9f, 4.2f});
    auto& mesh = hull.add_component<eng::MeshRenderer>();
    mesh.size = {1.8f, 0.9f, 4.2f};
    mesh.set_shared_material(eng::make_material("ai car paint", {0.9f, 0.9f, 0.92f, 1.0f}));

    const auto tyre = eng::make_material("tyre", {0.08f, 0.08f, 0.08f, 1.0f});
    struct Corner {
        const char* name;
        glm::vec3 position;
    };
    // The sign of z decides the role: positive steers, negative drives. Height is the axle at
    // rest: with four wheels the sag is 9.81 / (24 * 4), about 0.10, so the spring's top lands at
    // -0.2 + 0.25 - 0.10 = -0.05.
    const Corner corners[] = {{"wheel_fl", {-0.8f, -0.2f, 1.35f}},
                              {"wheel_fr", {0.8f, -0.2f, 1.35f}},
                              {"wheel_rl", {-0.8f, -0.2f, -1.35f}},
                              {"wheel_rr", {0.8f, -0.2f, -1.35f}}};
    for (const Corner& corner : corners) {
        eng::GameObject& wheel = world.create(corner.name, &root);
        wheel.transform().set_local_position(corner.position);
        auto& collider = wheel.add_component<WheelCollider>();
        collider.radius = 0.35f;
        collider.suspensionDistance = 0.25f;
        eng::GameObject& rim = world.create("tyre", &wheel);
        // Lays the cylinder's axis along the axle; its 0.7 diameter is twice the collider's
        // radius, so keep them matched.
        rim.transform().set_local_euler_angles({0.0f, 0.0f, 90.0f});
        auto& rim_mesh = rim.add_component<eng::MeshRenderer>();
        rim_mesh.shape = eng::MeshShape::Cylinder;
        rim_mesh.size = {0.7f, 0.25f, 0.7f};
        rim_mesh.set_shared_material(tyre);
    }

    auto& car = root.add_component<AICarController>();
    car.maximumSpeed = def.maximumSpeed;
    root.set_active(true);
    return car;
}

} // namespace pkg
