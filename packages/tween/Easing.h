#pragma once
#include <string_view>

namespace pkg {

// An easing curve over normalised time: 0 at t = 0, 1 at t = 1, shaped in between.
using EaseFunction = float (*)(float t);

// The curve of a tween option's "easeType" name ("linear", "easeInOutExpo", ...), matched
// without regard to case; nullptr for a name it does not know.
EaseFunction find_ease(std::string_view name);

float ease_linear(float t);
float ease_in_quad(float t);
float ease_out_quad(float t);
float ease_in_out_quad(float t);
float ease_in_expo(float t);
float ease_out_expo(float t);
float ease_in_out_expo(float t);

} // namespace pkg
