#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "packages/bicycle/RiderFall.h"
#include "packages/bicycle/RiderPosture.h"

#include <array>
#include <string>
#include <string_view>

namespace eng {
class Animator;
}

namespace pkg {

// The rider figure's animation, on the "char_anim" object of the bicycle. It poses the
// jointed figure each physics step from the bicycle's crank angle, lean and steering, and
// plays the named stunts. Only "manual" does anything to the ride: a wheelie, the rider's
// weight shifted back, for `manualSeconds`. It soaks up landings, stands on the pedals to
// push hard (RiderPosture) and, in a crash, comes off the bicycle and falls (RiderFall)
// until the bicycle is righted or put back, when it is at once on the saddle again.
//
// The object's own transform belongs to whoever sways the rider (a game's pedal
// component rolls and shifts it); this component moves only the joints below it.
class RiderAnimation : public eng::Component {
public:
    // Stunt names and the animator trigger each one sets.
    struct Stunt {
        std::string_view name;
        std::string_view trigger;
    };
    static constexpr std::array<Stunt, 4> stunts{{
        {"manual", "manual"},
        {"bannyhope", "bunnyHop"},
        {"backflip360", "backflip360"},
        {"rightflip180", "rightflip180"},
    }};

    // The animator whose triggers the stunts set; found (or added) on this object at wake.
    eng::Handle<eng::Animator> animator;
    // How long a manual holds the weight back, seconds. Default 1.5.
    float manualSeconds = 1.5f;

    // Joints of the figure, children of this object; the factory sets them.
    eng::Handle<eng::Transform> pelvis, torso, head;
    eng::Handle<eng::Transform> upperArmLeft, upperArmRight, forearmLeft, forearmRight;
    eng::Handle<eng::Transform> thighLeft, thighRight, shinLeft, shinRight;
    // What the feet and hands hold: the pedals and the grips. With them set, the legs and
    // arms reach them (two-bone reach), so the feet stay on the pedals as the crank turns
    // and the hands on the grips as the bars turn; without, the limbs swing by the crank.
    eng::Handle<eng::Transform> pedalLeft, pedalRight, gripLeft, gripRight;
    // Bone lengths, metres: thigh, shin, upper arm, forearm. The factory's figure.
    float thighLength = 0.42f, shinLength = 0.4f, upperArmLength = 0.3f, forearmLength = 0.28f;
    // How far above a pedal's centre the ankle sits, metres.
    static constexpr float AnkleOverPedal = 0.06f;

    // Plays the stunt of that name: sets its animator trigger; "manual" also starts the
    // wheelie. Returns false for an unknown name.
    bool PlayStunt(std::string_view name);
    // The rider's weight shift back, 0 (none) .. 1 (full manual); the bicycle reads it.
    float weightBack() const { return weight_back_; }

    // The stunt button's part of the pose: `crouch` -1 (stretched up, a hop's kick) .. 1
    // (crouched for it), `back` 0..1 (leant back on a manual). The bicycle sets it each
    // step before Pose. The kick of a hop sets the "bunnyHop" trigger, the start of a
    // manual the "manual" one.
    void StuntPose(float crouch, float back);
    float crouch() const { return crouch_; }
    // How far back the figure leans, the timed manual's or the stunt button's.
    float leanBack() const { return weight_back_ > stunt_back_ ? weight_back_ : stunt_back_; }

    // The bicycle as the last step left it; it tells the figure each step, before Pose.
    struct Ride {
        bool crashed = false;
        bool airborne = false;    // no tyre down
        glm::vec3 velocity{0.0f}; // the body's, m/s
        glm::vec3 heading{0.0f, 0.0f, 1.0f};
        float leanDegrees = 0.0f; // positive to the right
        float pedal = 0.0f;       // 0..1
        float speed = 0.0f;       // m/s along the heading
        float topSpeed = 1.0f;    // m/s
    };
    void Follow(const Ride& ride);
    const RiderPosture& posture() const { return posture_; }
    // Off the bicycle, falling or lying after a crash.
    bool fallen() const { return fallen_; }
    // Back on the saddle at once, as he sat before the crash (the bicycle righted or put
    // back); the next Pose takes it on from there.
    void GetBackOn();
    // How far the standing rider rocks the bicycle at this crank angle, degrees.
    float rockDegrees(float crank_degrees) const;
    static constexpr float RockDegrees = 4.0f;
    // Out of the saddle the hips rise this much and go this far forward; a landing's soak
    // drops them this far and takes them this far back. Metres.
    static constexpr float StandRise = 0.08f, StandForward = 0.16f;
    static constexpr float SoakDrop = 0.09f, SoakBack = 0.08f;
    // Thrown off in a crash this fast to the side the bicycle does not fall to, m/s.
    static constexpr float ThrowAside = 1.4f;

    // Poses the joints; the bicycle calls it after each step. Degrees.
    void Pose(float crank_degrees, float lean_degrees, float steer_degrees);

    void awake() override;
    void fixed_update() override;
    void late_update() override;

private:
    void Fall(float lean_degrees);
    void GoLimp();
    // The hips where the fall has them `alpha` of the way through the last step; `drawn`:
    // placed so they are drawn there, whatever the bicycle's own blend.
    void PlaceFallen(float alpha, bool drawn);
    std::array<eng::Transform*, 10> joints() const;
    void ReachThePedalsAndGrips();
    void Reach(const eng::Handle<eng::Transform>& upper, const eng::Handle<eng::Transform>& lower,
               const eng::Handle<eng::Transform>& target, float upper_length, float lower_length,
               glm::vec3 offset, glm::vec3 bend);

    // Turns a joint to `euler_degrees` unless it was left there by the last pose.
    void turn(std::size_t joint, const eng::Handle<eng::Transform>& transform,
              glm::vec3 euler_degrees);

    float manual_left_ = 0.0f; // seconds of manual still to hold
    float weight_back_ = 0.0f;
    float crouch_ = 0.0f;
    float stunt_back_ = 0.0f;
    // The angles each joint was last posed to (none yet): a joint that keeps its angle (to
    // a quarter of a degree) is not written again, so a steady rider costs only the legs.
    std::array<glm::vec3, 10> posed_{};
    bool posed_once_ = false;

    RiderPosture posture_;
    RiderFall fall_;
    bool fallen_ = false;
    Ride last_ride_;
    // The joints' turns as the crash found them, from which they go limp.
    std::array<glm::quat, 10> limp_from_{};
};

} // namespace pkg
