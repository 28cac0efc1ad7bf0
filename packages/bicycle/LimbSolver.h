#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace pkg {

// Two-bone reach (a leg to its pedal, an arm to its grip), in world space. The bones hang
// along their joint's -Y, as the rider figure's limbs are built.
struct LimbPose {
    glm::quat upper;  // world rotation of the upper joint (hip, shoulder)
    glm::quat lower;  // world rotation of the lower joint (knee, elbow)
    glm::vec3 middle; // where the knee or elbow ends up
    glm::vec3 end;    // where the foot or hand ends up (the target, when in reach)
};

// `root`: the upper joint; `upper`, `lower`: bone lengths; `bend`: the way the middle
// joint bends (a knee forward, an elbow out and back), need not be square to the limb.
// A target out of reach is reached for with the limb straight.
LimbPose SolveLimb(glm::vec3 root, float upper, float lower, glm::vec3 target, glm::vec3 bend);

} // namespace pkg
