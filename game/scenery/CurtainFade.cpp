#include "game/scenery/CurtainFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace {

// How far through a phase of `length` seconds `t` is, 0..1; a phase of no length is done.
float through(float t, float length) {
    return length > 0.0f ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f;
}

} // namespace

float CurtainFade::opacityAt(float seconds) const {
    if (seconds < fadeIn) {
        return peak * through(seconds, fadeIn);
    }
    if (seconds < fadeIn + hold) {
        return peak;
    }
    return peak * (1.0f - through(seconds - fadeIn - hold, fadeOut));
}

void CurtainFade::on_enable() {
    shown_ = 0.0f; // shown again: the curtain starts over
    apply();
}

void CurtainFade::update() {
    shown_ += world().time().unscaled_delta_time();
    apply();
    if (finishedAt(shown_)) {
        game_object().set_active(false);
    }
}

void CurtainFade::apply() {
    if (eng::Image* image = curtain.get()) {
        image->color.a = opacityAt(shown_);
    }
}
