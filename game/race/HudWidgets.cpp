/*
 * Turns simple layout wishes into anchors and pixel offsets, and builds widgets from them. The
 * place functions are pure arithmetic with y running downwards; Picture and Label both go through
 * Widget, which creates the object and its UiRect before they add their own part.
 */
#include "game/race/HudWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/common.hpp>

#include <sstream>

namespace HudWidgets {

Place Fill(float inset) {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(inset), glm::vec2(-inset)};
}

Place At(glm::vec2 at, glm::vec2 size) {
    return {at, at, -size * 0.5f, size * 0.5f};
}

Place Fitted(glm::vec2 at, glm::vec2 size) {
    // The largest anchor box centred on `at`: the window keeps its place and has the room
    // from there to the nearer edges.
    const glm::vec2 reach = glm::min(at, glm::vec2(1.0f) - at);
    // With `at` (0.5, 0.3) the reach is (0.5, 0.3), so the anchors run from (0, 0) to (1, 0.6),
    // still centred on `at`.
    Place place{at - reach, at + reach};
    place.fitted_size = size;
    return place;
}

Place Corner(glm::vec2 corner, glm::vec2 inset, glm::vec2 size) {
    // From the near edge inwards: at 0 the box starts `inset` in, at 1 it ends `inset`
    // in, at 0.5 it is centred.
    const glm::vec2 min = inset * (1.0f - 2.0f * corner) - size * corner;
    // For corner 1, inset 10 and size 100 the offsets are -110 and -10: the box ends 10 pixels
    // inside the far edge.
    return {corner, corner, min, min + size};
}

Place Band(float top, float bottom, float margin) {
    return {{0.0f, top}, {1.0f, bottom}, {margin, 0.0f}, {-margin, 0.0f}};
}

float Slot(int index, int count) {
    // The half step finds the middle: slot 0 of 4 lies at 0.125, slot 3 at 0.875.
    return (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
}

eng::GameObject& Widget(eng::World& world, eng::GameObject& parent, const std::string& name,
                        const Place& place, bool active) {
    eng::GameObject& object = world.create(name, &parent);
    object.set_active(active);
    object.add_component<eng::UiRect>()
        .anchors(place.anchor_min, place.anchor_max)
        .offsets(place.offset_min, place.offset_max)
        .fitted_size = place.fitted_size;
    return object;
}

eng::Image& Picture(eng::World& world, eng::GameObject& parent, const std::string& name,
                    const Place& place, const std::string& sprite, glm::vec4 color) {
    auto& image = Widget(world, parent, name, place).add_component<eng::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

eng::Text& Label(eng::World& world, eng::GameObject& parent, const std::string& name,
                 const Place& place, const std::string& text) {
    auto& label = Widget(world, parent, name, place).add_component<eng::Text>();
    label.text = text;
    return label;
}

std::string Wrapped(const std::string& text, std::size_t width) {
    std::istringstream words(text);
    std::string out, line, word;
    while (words >> word) {
        // The 1 is the joining space. At width 9, "turn left now" becomes "turn left" and "now".
        // Lengths are in bytes, and runs of spaces or line breaks in the input shrink to one
        // space.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

} // namespace HudWidgets
