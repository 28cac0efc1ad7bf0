#pragma once
#include "engine/render/Material.h"

#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class World;
} // namespace eng

namespace pkg {

// How a bicycle is drawn: a BMX of tubes. The frame's points are in the bicycle root's
// frame (x right, y up, z forward), from the axles and the bottom bracket.
namespace BicycleLook {

// The colours and frame shape of one of the five bicycles.
struct Scheme {
    eng::MaterialRef frame, fork, parts, tyre, rim, saddle, grips;
    bool double_top_tube = false; // a second, lower top tube (bicycles 3 and 5)
    float top_tube_drop = 0.0f;   // how far the top tube falls to the seat, metres
};
Scheme SchemeOf(int number);

struct Points {
    glm::vec3 rear_axle, front_axle, bottom_bracket;
};

// The frame, fork, bars with grips and the saddle under `frame`; returns the bars' object
// ("handlebar"), whose children "grip_left" and "grip_right" the rider's hands hold.
eng::GameObject& BuildFrame(eng::World& world, eng::GameObject& frame, const Points& at,
                            const Scheme& scheme);
// A spoked wheel of `radius` under the wheel object (its tyre spins about x).
void BuildWheel(eng::World& world, eng::GameObject& wheel, float radius, const Scheme& scheme);
// Crank arms and chainring on the crank, and the two pedals' platforms.
void BuildCrank(eng::World& world, eng::GameObject& crank, eng::GameObject& left,
                eng::GameObject& right, const Scheme& scheme);

// A tube from `a` to `b` (in `parent`'s frame) of `thickness`, as one of the shared
// cylinders, so every tube of every bicycle is one instanced draw.
eng::GameObject& Tube(eng::World& world, eng::GameObject& parent, const char* name, glm::vec3 a,
                      glm::vec3 b, float thickness, const eng::MaterialRef& material);

} // namespace BicycleLook
} // namespace pkg
