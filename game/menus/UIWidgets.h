#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>
#include <string>
#include <utility>

// Building blocks of the menu scene's widget trees. Every widget gets a UiRect, so the
// whole screen is laid out by anchors and offsets and draws at any window size.
namespace UIWidgets {

// A place inside the parent: anchors (fractions of the parent) and pixel offsets.
struct Place {
    glm::vec2 anchor_min{0.0f};
    glm::vec2 anchor_max{1.0f};
    glm::vec2 offset_min{0.0f};
    glm::vec2 offset_max{0.0f};
    glm::vec2 fitted_size{0.0f}; // see eng::UiRect::fitted_size
};

// Where the centre of slot `index` (from 0) of `count` equal slots lies, as a fraction.
inline float Slot(int index, int count) {
    return (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
}

// The whole parent.
inline Place Fill() {
    return {};
}
// The whole parent less `margin` pixels on every side.
inline Place Inset(glm::vec2 margin) {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, margin, -margin};
}
// A `size` pixel box centred on the point `at` of the parent (fractions).
inline Place At(glm::vec2 at, glm::vec2 size) {
    return {at, at, -size * 0.5f, size * 0.5f};
}
// A band across the parent from fraction `top` to `bottom`, `margin` pixels in from the sides.
inline Place Band(float top, float bottom, float margin = 0.0f) {
    return {{0.0f, top}, {1.0f, bottom}, {margin, 0.0f}, {-margin, 0.0f}};
}
// A page's size in reference pixels at 1280 x 720: the screen under the money bar.
constexpr glm::vec2 PageSize{1280.0f, 656.0f};
// A `size` pixel box kept a fixed distance from the parent's nearest edges: centred where
// At(at, size) would centre it in a parent of `parent` pixels, measured from the left, the
// middle or the right and from the top, the middle or the bottom, whichever `at` is nearer
// (strictly between 0.4 and 0.6 counts as the middle). So a Back button stays in its corner however
// small a large interface leaves the page, where a fraction would push it into the tiles.
Place Near(glm::vec2 at, glm::vec2 size, glm::vec2 parent = PageSize);
// `area` holding a `size` pixel box centred in it, which shrinks where the area is too
// small for it (a popup's window, a grid of tiles, when the interface is drawn large).
inline Place Fitted(Place area, glm::vec2 size) {
    area.fitted_size = size;
    return area;
}
// A box between fractions `min` and `max` of the parent.
inline Place Area(glm::vec2 min, glm::vec2 max) {
    return {min, max, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

// An empty object laid out at `place`.
eng::GameObject& Panel(eng::World& world, eng::GameObject& parent, std::string name,
                       const Place& place, bool active = true);
// A plain picture (a background, a badge, a bar).
eng::Image& Picture(eng::World& world, eng::GameObject& parent, std::string name,
                    const Place& place, std::string sprite);
// A text label.
eng::Text& Label(eng::World& world, eng::GameObject& parent, std::string name, const Place& place,
                 std::string text);
// A button with a background picture and a "Label" child showing `caption`.
eng::Button& Button(eng::World& world, eng::GameObject& parent, std::string name,
                    const Place& place, std::string caption);
// Moves a button's caption (its "Label" child) to `place`.
void PlaceCaption(eng::Button& button, const Place& place);
// An on/off switch with a "Label" child.
eng::Toggle& Switch(eng::World& world, eng::GameObject& parent, std::string name,
                    const Place& place, std::string caption);

// Binds a click to `method` of `component`; the binding dies with the component.
template <class C> void Bind(eng::Button& button, C& component, void (C::*method)()) {
    button.on_click.add_listener(component, [&component, method] { (component.*method)(); });
}
// Binds a click to `fn`, owned by `owner` (dropped once the owner is destroyed).
template <class Fn> void Bind(eng::Button& button, eng::Component& owner, Fn fn) {
    button.on_click.add_listener(owner, std::move(fn));
}

} // namespace UIWidgets
