#include "packages/bicycle/BicycleStunts.h"

#include <algorithm>
#include <cmath>

namespace pkg {

void BicycleStunts::set_crouch(float tap_seconds) {
    if (extend_left_ > 0.0f) {
        crouch_ = -1.0f;
    } else if (was_held_ && !manual_) {
        crouch_ = std::min(1.0f, held_for_ / std::max(tap_seconds, 1e-3f)); // sinking for the kick
    } else {
        crouch_ = 0.0f;
    }
}

void BicycleStunts::count(Trick::Kind kind, float metres) {
    ++tricks_;
    last_ = Trick{kind, metres};
}

void BicycleStunts::end_manual(float least_metres) {
    if (manual_ && manual_metres_ >= least_metres) {
        count(Trick::Kind::Manual, manual_metres_);
    }
    manual_ = false;
    manual_metres_ = 0.0f;
}

bool BicycleStunts::may_hop(const Step& step) const {
    return step.front && step.rear && cooldown_ <= 0.0f && !hopping() && !step.crashed;
}

// A kick leaves the ground within a few steps; it lands when a tyre is down again.
void BicycleStunts::follow_hop(const Step& step, float cooldown) {
    const bool down = step.front || step.rear;
    if (kicked_ && !down) {
        kicked_ = false;
        airborne_ = true;
    } else if (kicked_ && extend_left_ <= 0.0f) {
        kicked_ = false; // held down (a low ceiling, a crash): no hop this time
    } else if (airborne_ && down) {
        airborne_ = false;
        cooldown_ = cooldown;
        settle_left_ = landingSeconds;
    } else if (settle_left_ > 0.0f) {
        settle_left_ = std::max(0.0f, settle_left_ - step.dt);
        if (settle_left_ <= 0.0f) {
            count(Trick::Kind::BunnyHop, 0.0f); // rode away from it: a clean landing
        }
    }
}

float BicycleStunts::Advance(const Step& step, const BicycleTuning& tuning) {
    cooldown_ = std::max(0.0f, cooldown_ - step.dt);
    extend_left_ = std::max(0.0f, extend_left_ - step.dt);
    if (step.crashed) {
        // A fall is no trick: whatever was under way is lost.
        kicked_ = airborne_ = manual_ = false;
        settle_left_ = 0.0f;
        manual_metres_ = 0.0f;
        was_held_ = step.held;
        held_for_ = 0.0f;
        crouch_ = 0.0f;
        return 0.0f;
    }
    follow_hop(step, tuning.hop_cooldown);

    float kick = 0.0f;
    if (step.held) {
        held_for_ = was_held_ ? held_for_ + step.dt : 0.0f;
    } else if (was_held_ && held_for_ < tuning.stunt_tap_seconds && may_hop(step)) {
        kick = tuning.hop_speed;
        kicked_ = true;
        extend_left_ = extendSeconds;
    }

    // The back tyre skips off the ground for a moment on a bump: the manual rides on.
    rear_off_ = step.rear ? 0.0f : rear_off_ + step.dt;
    const bool rear = step.rear || (manual_ && rear_off_ <= rearSkipSeconds);
    const bool wants_manual = step.held && held_for_ >= tuning.stunt_tap_seconds;
    if (wants_manual && rear && step.speed >= tuning.manual_min_speed) {
        manual_ = true;
        if (!step.front) {
            manual_metres_ += std::abs(step.speed) * step.dt;
        }
    } else {
        end_manual(tuning.manual_min_metres);
    }
    was_held_ = step.held;
    set_crouch(tuning.stunt_tap_seconds);
    return kick;
}

} // namespace pkg
