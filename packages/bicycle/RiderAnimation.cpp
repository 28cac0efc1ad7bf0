#include "packages/bicycle/RiderAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"

#include <algorithm>

namespace pkg {

bool RiderAnimation::PlayStunt(std::string_view name) {
    for (const Stunt& stunt : stunts) {
        if (stunt.name != name) {
            continue;
        }
        if (eng::Animator* anim = animator.get()) {
            anim->set_trigger(std::string(stunt.trigger));
        }
        if (stunt.name == "manual") {
            manual_left_ = manualSeconds;
        }
        return true;
    }
    return false;
}

void RiderAnimation::Pose(float /*crank_degrees*/, float /*lean_degrees*/,
                          float /*steer_degrees*/) {}

void RiderAnimation::awake() {
    if (!animator) {
        eng::Animator* own = game_object().get_component<eng::Animator>();
        animator = own ? own : &game_object().add_component<eng::Animator>();
    }
}

void RiderAnimation::fixed_update() {
    const float dt = time().delta_time();
    manual_left_ = std::max(0.0f, manual_left_ - dt);
    weight_back_ = manual_left_ > 0.0f ? 1.0f : 0.0f;
}

} // namespace pkg
