#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// One section of a tyre mark: a line across the mark at one physics step. Consecutive
// sections of the same wheel are joined into quads by SAICSkidmarks.
struct markSection {
    // Centre point, already lifted off the ground by SAICSkidmarks::groundOffset.
    glm::vec3 pos{0.0f};
    // Ground normal at the section.
    glm::vec3 normal{0.0f};
    // xyz: the unit vector across the mark (zero when it could not be worked out); w: 1.
    glm::vec4 tangent{0.0f};
    // Left and right edge points: pos plus / minus half a mark width across.
    glm::vec3 posl{0.0f};
    glm::vec3 posr{0.0f};
    // Opacity, 0 to 1.
    float intensity = 0.0f;
    // Index (not slot) of the previous section of the same mark; -1 for a mark's first.
    int lastIndex = 0;
};
