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
class Transform;

// Physics steps at 50 Hz and a 60 Hz display judder unless a moving body is drawn between
// its last two steps. Added to the world after the physics system, this keeps each
// dynamic body's pose from the last two steps and, once a frame after the steps, fixes the
// moment the frame is drawn at: how far the frame clock has run past the last step (so the
// picture runs at most one step behind). Game rules keep reading the stepped poses in the
// transforms; what is drawn, and everything that follows what is drawn (cameras, effects),
// reads `drawn`. A body that jumped farther than `teleport_distance` in one step (a reset)
// is drawn where it is.
class PoseInterpolator final : public WorldSystem {
public:
    static constexpr float teleport_distance = 5.0f;

    void fixed_step(World& world, float dt) override;
    void after_fixed_steps(World& world) override;
    void on_scene_unload(World& /*world*/) override {
        poses_.clear();
        alpha_ = 1.0f;
    }

    // Where `t` is drawn this frame: carried with its body's blend when it rides on a
    // tracked dynamic body (its offset from the body as the transforms have it now, so a
    // script that moved the body since the steps moves the picture too), else as placed.
    glm::mat4 drawn(const Transform& t) const;
    // The body's blended world pose for drawing, `alpha` 0 (previous step) .. 1 (last);
    // nullopt for objects that are not tracked dynamic bodies.
    std::optional<glm::mat4> drawn(const GameObject& body, float alpha) const;
    // This frame's moment, 0 (the previous step) .. 1 (the last one).
    float alpha() const { return alpha_; }
    // How far past the last step the frame clock is, in steps, 0..1.
    static float alpha(const World& world);

private:
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    struct Track {
        Pose previous, last;
        // This frame's blend as a change in the body's own frame: drawn = stepped * shift.
        glm::mat4 shift{1.0f};
        bool seen = false;
    };
    std::unordered_map<ObjectId, Track> poses_;
    float alpha_ = 1.0f;
};

// A world placement as drawn: position and rotation with the axes a follower aims by.
struct DrawnPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
};

// What a follower (a camera, an effect hung on the rider) aims at: where `t` is drawn this
// frame. In a world that draws nothing between steps (no interpolator: headless runs) that
// is the transform itself.
DrawnPose drawn_pose(const World& world, const Transform& t);
glm::mat4 drawn_matrix(const World& world, const Transform& t);

} // namespace eng
