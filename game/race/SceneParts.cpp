/*
 * Creates objects and fits them with meshes, trigger boxes and shot cameras, and turns degrees
 * into rotations. Make comes first and yields the object; the Add functions then attach one
 * component to it and return that component for further settings.
 */
#include "game/race/SceneParts.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/scenery/SkyLook.h"

#include <glm/gtc/quaternion.hpp>

namespace SceneParts {

eng::GameObject& Make(eng::World& world, const std::string& name, eng::GameObject* parent,
                      glm::vec3 position, bool active) {
    eng::GameObject& object = world.create(name, parent);
    if (!active) {
        object.set_active(false);
    }
    // Set after parenting and as a world position, so a child of a moved parent still lands at
    // `position` rather than at an offset from the parent.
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

// Positive angles turn +z towards +x, so 90 faces +x.
glm::quat Heading(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::quat Euler(glm::vec3 degrees) {
    // Z, then X, then Y, as the engine's transforms apply Euler angles.
    const glm::vec3 r = glm::radians(degrees);
    // A quaternion product acts from right to left, so z turns first. With {90, 90, 0} the turn
    // about x takes +z to -y, and the turn about y then leaves it there.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

eng::MaterialRef Sky(const std::string& name) {
    return SkyLook::Sky(name);
}

} // namespace SceneParts
