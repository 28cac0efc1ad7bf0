#pragma once
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace eng {
class BoxCollider;
class Camera;
class GameObject;
class World;
} // namespace eng

// Small builders the race scene is put together from.
namespace SceneParts {

// An object under `parent` (a root when null) at a world position, created inactive when
// `active` is false so its fields can be set before it wakes.
eng::GameObject& Make(eng::World& world, const std::string& name, eng::GameObject* parent,
                      glm::vec3 position = glm::vec3(0.0f), bool active = true);
eng::MeshRenderer& AddMesh(eng::GameObject& object, eng::MeshShape shape, glm::vec3 size,
                           const eng::MaterialRef& material);
// A box trigger of full size `size` around the object's origin.
eng::BoxCollider& AddTriggerBox(eng::GameObject& object, glm::vec3 size);
// A shot: a camera that takes the screen over the chase camera while it is on (a ramp's,
// the story's, an intro's), the higher `depth` over the lower. The view travels to it and
// back over `ShotBlendSeconds` of real time rather than cutting (eng::ViewBlend).
constexpr float ShotBlendSeconds = 0.6f;
eng::Camera& AddShotCamera(eng::GameObject& object, float depth);
// A heading in degrees about the vertical as a rotation (0 faces +z).
glm::quat Heading(float degrees);
// A rotation from Euler angles in degrees, in the engine's order.
glm::quat Euler(glm::vec3 degrees);

// The sky material of a sky name ("day", "dusk", "overcast", "night", and the rainy
// day's "rain").
eng::MaterialRef Sky(const std::string& name);

} // namespace SceneParts
