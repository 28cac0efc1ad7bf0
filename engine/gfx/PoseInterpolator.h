#pragma once
#include "engine/core/ObjectId.h"
#include "engine/core/WorldSystem.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <unordered_map>

namespace eng {

class GameObject;

// Physics steps at 50 Hz and a 60 Hz display judder unless a moving body is drawn between
// its last two steps. Added to the world after the physics system, this keeps each
// dynamic body's pose from the last two steps; drawing places the body at the blend given
// by how far the frame clock has run past the last step (so the picture runs at most one
// step behind). Game rules keep reading the stepped poses in the transforms. A body that
// jumped farther than `teleport_distance` in one step (a reset) is drawn where it is.
class PoseInterpolator final : public WorldSystem {
public:
    static constexpr float teleport_distance = 5.0f;

    void fixed_step(World& world, float dt) override;
    void on_scene_unload(World& /*world*/) override { poses_.clear(); }

    // The body's blended world pose for drawing, `alpha` 0 (previous step) .. 1 (last);
    // nullopt for objects that are not tracked dynamic bodies.
    std::optional<glm::mat4> drawn(const GameObject& body, float alpha) const;
    // How far past the last step the frame clock is, in steps, 0..1.
    static float alpha(const World& world);

private:
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    struct Track {
        Pose previous, last;
        bool seen = false;
    };
    std::unordered_map<ObjectId, Track> poses_;
};

} // namespace eng
