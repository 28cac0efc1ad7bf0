#include "packages/bicycle/LimbSolver.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace pkg {
namespace {

// The rotation whose -Y runs along `down` and whose Z leans towards `front`.
glm::quat Hanging(glm::vec3 down, glm::vec3 front) {
    const glm::vec3 y = -glm::normalize(down);
    glm::vec3 z = front - y * glm::dot(front, y);
    if (glm::dot(z, z) < 1e-8f) {
        z = std::abs(y.x) < 0.9f ? glm::cross(glm::vec3(1, 0, 0), y)
                                 : glm::cross(glm::vec3(0, 0, 1), y);
    }
    z = glm::normalize(z);
    const glm::vec3 x = glm::cross(y, z);
    return glm::quat_cast(glm::mat3(x, y, z));
}

} // namespace

LimbPose SolveLimb(glm::vec3 root, float upper, float lower, glm::vec3 target, glm::vec3 bend) {
    glm::vec3 to = target - root;
    float d = glm::length(to);
    const glm::vec3 dir = d > 1e-6f ? to / d : glm::vec3(0, -1, 0);
    d = std::clamp(d, std::abs(upper - lower) + 1e-4f, upper + lower - 1e-4f);
    // The angle at the upper joint between the reach and the upper bone (law of cosines).
    const float cos_a =
        std::clamp((upper * upper + d * d - lower * lower) / (2.0f * upper * d), -1.0f, 1.0f);
    const float sin_a = std::sqrt(1.0f - cos_a * cos_a);
    glm::vec3 pole = bend - dir * glm::dot(bend, dir);
    if (glm::dot(pole, pole) < 1e-8f) {
        pole = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        pole -= dir * glm::dot(pole, dir);
    }
    pole = glm::normalize(pole);
    LimbPose pose;
    pose.middle = root + upper * (dir * cos_a + pole * sin_a);
    pose.end = root + dir * d;
    pose.upper = Hanging(pose.middle - root, pole);
    pose.lower = Hanging(pose.end - pose.middle, pole);
    return pose;
}

} // namespace pkg
