#include "packages/tween/TweenRunner.h"

#include "engine/core/Contain.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <glm/common.hpp>

namespace pkg {

void TweenRunner::start_scale(ScaleTween tween) {
    transform().set_local_scale(tween.from);
    scale_ = std::move(tween);
}

void TweenRunner::update() {
    if (!scale_) {
        return;
    }
    ScaleTween& tween = *scale_;
    tween.elapsed += time().delta_time();
    if (tween.elapsed < tween.delay) {
        return;
    }
    if (!tween.started) {
        tween.started = true;
        if (tween.on_start) {
            // Contained, so a failing callback leaves the tween running on.
            eng::contain(world().log(), "a tween's start callback", tween.on_start);
        }
    }
    const float t = tween.duration > 0.0f
                        ? std::clamp((tween.elapsed - tween.delay) / tween.duration, 0.0f, 1.0f)
                        : 1.0f;
    if (t < 1.0f) {
        transform().set_local_scale(glm::mix(tween.from, tween.to, tween.ease(t)));
        return;
    }
    // Finished: land exactly on the end scale, and drop the tween before its callback so
    // that a callback starting a new tween keeps it.
    transform().set_local_scale(tween.to);
    std::function<void()> on_complete = std::move(tween.on_complete);
    scale_.reset();
    if (on_complete) {
        eng::contain(world().log(), "a tween's completion callback", on_complete);
    }
}

} // namespace pkg
