#pragma once
#include "engine/core/Component.h"

namespace pkg {

// The on-screen steering wheel's value, on the wheel control's object: -1 (full left)
// .. 1 (full right). Whatever turns the wheel (a drag, a test) writes `value`.
class SteeringWheelControl : public eng::Component {
public:
    float value = 0.0f;
};

} // namespace pkg
