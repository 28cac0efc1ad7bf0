#pragma once
#include "engine/core/WorldSystem.h"

#include <glm/vec2.hpp>

namespace eng {

class World;

// How large the player wants the interface, for every canvas and ScreenRect tree of the
// world. A canvas fits its reference area to the window (`Canvas::scale_factor`); this
// multiplies that fit by `scale`. Growing shrinks the area the layout is spread over, so a
// scale above 1 goes only as far as `least_area` (the smallest area, in reference pixels,
// the game's layouts are made to fit) still covers the window: beyond that not every
// widget would fit, and anchored ones would leave their corners. A scale below 1 always
// applies; the spare room goes to what is anchored to the edges.
//
// Without this system in the world the interface draws at the plain fit.
class InterfaceScale final : public WorldSystem {
public:
    // The player's size, 1 the layouts as made; kept within [MinScale, MaxScale].
    static constexpr float MinScale = 0.5f;
    static constexpr float MaxScale = 2.0f;

    void set_scale(float scale);
    float scale() const { return scale_; }

    // The smallest reference area the layouts fit; default 1280 x 720 (no growth beyond
    // the fit). Sizes not above 0 leave it as it was.
    void set_least_area(glm::vec2 area);
    glm::vec2 least_area() const { return least_area_; }

    // Window pixels per reference pixel for a layout whose plain fit is `fit` on a window
    // of `screen` pixels.
    float apply(float fit, glm::vec2 screen) const;

    // `apply` through the world's system, or `fit` when it has none.
    static float in_world(const World& world, float fit, glm::vec2 screen);

private:
    float scale_ = 1.0f;
    glm::vec2 least_area_{1280.0f, 720.0f};
};

} // namespace eng
