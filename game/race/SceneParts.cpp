#include "game/race/SceneParts.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>

namespace SceneParts {

eng::GameObject& Make(eng::World& world, const std::string& name, eng::GameObject* parent,
                      glm::vec3 position, bool active) {
    eng::GameObject& object = world.create(name, parent);
    if (!active) {
        object.set_active(false);
    }
    object.transform().set_position(position);
    return object;
}

eng::MeshRenderer& AddMesh(eng::GameObject& object, eng::MeshShape shape, glm::vec3 size,
                           const eng::MaterialRef& material) {
    auto& mesh = object.add_component<eng::MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.set_shared_material(material);
    return mesh;
}

eng::BoxCollider& AddTriggerBox(eng::GameObject& object, glm::vec3 size) {
    auto& box = object.add_component<eng::BoxCollider>();
    box.set_size(size);
    box.set_trigger(true);
    return box;
}

eng::Camera& AddShotCamera(eng::GameObject& object, float depth) {
    auto& camera = object.add_component<eng::Camera>();
    camera.depth = depth;
    camera.blend_seconds = ShotBlendSeconds;
    return camera;
}

glm::quat Heading(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::quat Euler(glm::vec3 degrees) {
    // Z, then X, then Y, as the engine's transforms apply Euler angles.
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

eng::MaterialRef Sky(const std::string& name) {
    struct Look {
        const char* name;
        glm::vec4 zenith;
        glm::vec4 horizon;
    };
    static constexpr Look looks[] = {
        {"day", {0.30f, 0.55f, 0.90f, 1.0f}, {0.78f, 0.86f, 0.95f, 1.0f}},
        {"dusk", {0.25f, 0.22f, 0.45f, 1.0f}, {0.98f, 0.60f, 0.35f, 1.0f}},
        {"overcast", {0.55f, 0.58f, 0.62f, 1.0f}, {0.75f, 0.76f, 0.78f, 1.0f}},
        {"night", {0.02f, 0.03f, 0.10f, 1.0f}, {0.12f, 0.14f, 0.25f, 1.0f}},
        // The rainy day's own sky (not a level's choice).
        {"rain", {0.33f, 0.35f, 0.38f, 1.0f}, {0.52f, 0.54f, 0.56f, 1.0f}},
    };
    for (const Look& look : looks) {
        if (name == look.name) {
            auto material = eng::make_material("sky_" + name, look.zenith);
            material->horizon_color = look.horizon;
            return material;
        }
    }
    return eng::make_material("sky_" + name, looks[0].zenith);
}

} // namespace SceneParts
