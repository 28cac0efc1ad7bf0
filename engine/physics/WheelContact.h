#pragma once
#include "engine/core/Handle.h"

#include <glm/glm.hpp>

namespace eng {

class Collider;

// One wheel's ground contact after a physics step, as a wheel simulation reports it (the
// bicycle and AI car packages fill it from their suspension rays; skid marks read it).
// Nothing in the engine produces these yet: this is the shape of the answer only.
struct WheelContact {
    bool grounded = false;     // false: the wheel is in the air and the rest is meaningless
    glm::vec3 point{0.0f};     // world position where the tyre touches the ground
    glm::vec3 normal{0.0f};    // unit ground normal at `point`
    float forward_slip = 0;    // along the wheel's rolling direction; 0 = pure rolling,
                               // positive when the tyre spins faster than the ground passes
    float sideways_slip = 0;   // across the wheel; 0 = no sliding, magnitude grows with drift
    Handle<Collider> collider; // what the wheel stands on
};

} // namespace eng
