#pragma once
#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <string>

namespace eng {
class GameObject;
class Image;
class Text;
class World;
} // namespace eng

// Building blocks of the race screen's widget trees. Every widget gets a UiRect, laid out
// in reference pixels of a 1280 x 720 screen (the drawing scales them with the window), so
// what hangs from an edge or corner stays there on a wide phone as on the desktop.
namespace HudWidgets {

// A place inside the parent: anchors (fractions of the parent) and pixel offsets.
struct Place {
    glm::vec2 anchor_min{0.0f};
    glm::vec2 anchor_max{1.0f};
    glm::vec2 offset_min{0.0f};
    glm::vec2 offset_max{0.0f};
    glm::vec2 fitted_size{0.0f}; // see eng::UiRect::fitted_size
};

// The whole parent, `inset` pixels in from every side.
Place Fill(float inset = 0.0f);
// A `size` pixel box centred on the point `at` of the parent (fractions).
Place At(glm::vec2 at, glm::vec2 size);
// A `size` pixel box in a corner or at an edge: `corner` is (0 or 1, 0 or 1) for the
// corners, 0.5 for the middle of an edge; `inset` pixels in from the edges it touches.
Place Corner(glm::vec2 corner, glm::vec2 inset, glm::vec2 size);
// A `size` pixel box centred on the point `at` of the parent that shrinks where the parent
// is too small for it (a panel's window when the interface is drawn large).
Place Fitted(glm::vec2 at, glm::vec2 size);
// A band across the parent from fraction `top` to `bottom`, `margin` pixels in from the sides.
Place Band(float top, float bottom, float margin = 0.0f);
// Where the centre of slot `index` (from 0) of `count` equal slots lies, as a fraction.
float Slot(int index, int count);

// An object under `parent` laid out at `place`; built inactive when `active` is false.
eng::GameObject& Widget(eng::World& world, eng::GameObject& parent, const std::string& name,
                        const Place& place, bool active = true);
// A picture (empty `sprite`: a plain rectangle of `color`).
eng::Image& Picture(eng::World& world, eng::GameObject& parent, const std::string& name,
                    const Place& place, const std::string& sprite,
                    glm::vec4 color = glm::vec4(1.0f));
eng::Text& Label(eng::World& world, eng::GameObject& parent, const std::string& name,
                 const Place& place, const std::string& text);

// `text` broken into lines of at most `width` characters at spaces (a longer word keeps
// its own line), so a long sentence reads at full size instead of shrinking onto one line.
std::string Wrapped(const std::string& text, std::size_t width);

} // namespace HudWidgets
