/*
 * Easing curves as plain functions of normalised time, plus a lookup that picks one by name so a
 * caller can store it as a pointer. The quadratic curves don't clamp t.
 */
#include "packages/tween/Easing.h"

#include "packages/tween/NoCase.h"

#include <array>
#include <cmath>
#include <utility>

namespace pkg {

float ease_linear(float t) {
    return t;
}
float ease_in_quad(float t) {
    return t * t;
}
float ease_out_quad(float t) {
    // Same as 1 - (1 - t)^2: halfway through time it is already at 0.75.
    return t * (2.0f - t);
}
float ease_in_out_quad(float t) {
    // Both halves give 0.5 at t = 0.5, so the curve joins without a jump.
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

// The exponential curves end exactly on 0 and 1: the formula alone stops 2^-10 short.
float ease_in_expo(float t) {
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
}
float ease_out_expo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}
float ease_in_out_expo(float t) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    // At t = 0.25 this is 0.5 * 2^-5, about 0.016; the halves meet at 0.5.
    return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                    : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
}

EaseFunction find_ease(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, EaseFunction>, 7> table{{
        {"linear", ease_linear},
        {"easeInQuad", ease_in_quad},
        {"easeOutQuad", ease_out_quad},
        {"easeInOutQuad", ease_in_out_quad},
        {"easeInExpo", ease_in_expo},
        {"easeOutExpo", ease_out_expo},
        {"easeInOutExpo", ease_in_out_expo},
    }};
    for (const auto& [known, ease] : table) {
        if (equal_no_case(known, name)) {
            return ease;
        }
    }
    return nullptr;
}

} // namespace pkg
