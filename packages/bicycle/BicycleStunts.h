#pragma once
#include "packages/bicycle/BicycleTuning.h"

namespace pkg {

// The rider's two tricks on the stunt button, worked out each physics step from the button
// and the last step's wheels and speed (the controller applies what it asks for):
//   - pressing crouches the rider; letting go within the tuning's tap with both tyres down
//     springs the bicycle up (a bunny hop), then the rider stretches out; a touch-down
//     ridden on for `landingSeconds` without a crash counts as a clean hop; a new hop
//     waits the cooldown after the touch-down;
//   - holding past the tap above a walking pace leans the rider back and asks the
//     balance for the manual's nose-up (the front wheel up on the back one) for as long
//     as the button is held, the speed lasts and the back tyre stays down (a skip of it
//     over a bump is ridden through); a manual of at least the tuning's metres with the
//     front wheel up counts when it ends.
// Each trick that counts bumps `tricks()` and is kept as `lastTrick()` for the screen.
class BicycleStunts {
public:
    // The tap's length, the hop's kick and cooldown and the manual's least speed and
    // length come from the tuning's [stunts]; these are the look of it. Seconds.
    static constexpr float landingSeconds = 0.2f;
    // A manual rides on over a back tyre off the ground for no longer than this. Seconds.
    static constexpr float rearSkipSeconds = 0.25f;
    // The rider stretches out for this long after the kick. Seconds.
    static constexpr float extendSeconds = 0.3f;

    // What the rider did, this step.
    struct Step {
        bool held = false;                // the stunt button
        bool front = false, rear = false; // tyres on the ground
        float speed = 0.0f;               // m/s along the heading
        bool crashed = false;
        float dt = 0.0f;
    };
    struct Trick {
        enum class Kind { None, BunnyHop, Manual };
        Kind kind = Kind::None;
        float metres = 0.0f; // the manual's length
    };

    // Advances a step; returns the upward speed to add to the bicycle now (0: none).
    float Advance(const Step& step, const BicycleTuning& tuning);

    // Weight shift back for the balance, 0..1.
    float weightBack() const { return manual_ ? 1.0f : 0.0f; }
    // The rider's crouch, -1 (stretched up after a kick) .. 1 (crouched for it).
    float crouch() const { return crouch_; }
    bool inManual() const { return manual_; }
    bool hopping() const { return airborne_ || kicked_; }
    int tricks() const { return tricks_; }
    const Trick& lastTrick() const { return last_; }

private:
    void count(Trick::Kind kind, float metres);
    void end_manual(float least_metres);
    bool may_hop(const Step& step) const;
    void set_crouch(float tap_seconds);
    void follow_hop(const Step& step, float cooldown);

    bool was_held_ = false;
    float held_for_ = 0.0f; // seconds the button has been down
    float crouch_ = 0.0f;
    float cooldown_ = 0.0f; // seconds before the next hop
    float extend_left_ = 0.0f;
    float settle_left_ = 0.0f; // seconds of the landing still to ride out
    bool kicked_ = false;      // a hop kicked off, not yet in the air
    bool airborne_ = false;    // a hop in the air
    bool manual_ = false;
    float manual_metres_ = 0.0f;
    float rear_off_ = 0.0f; // seconds the back tyre has been off the ground
    int tricks_ = 0;
    Trick last_;
};

} // namespace pkg
