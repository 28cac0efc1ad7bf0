/*
 * Builds menu widgets by stacking components on one laid-out object. Panel creates the object
 * under its parent and copies a Place into its UiRect, and the other builders start from it and
 * add an Image, Text, Button or Toggle. Buttons and switches also get a child text object for the
 * caption, which PlaceCaption can later move. Near works out a Place that is pinned to an edge or
 * the middle.
 */
#include "game/menus/UIWidgets.h"

namespace UIWidgets {

namespace {
// Captions keep clear of a button's rim: fitted to the whole button, a long one ran into it.
constexpr glm::vec2 CaptionMargin{12.0f, 6.0f};
} // namespace

Place Near(glm::vec2 at, glm::vec2 size, glm::vec2 parent) {
    glm::vec2 anchor;
    for (int axis = 0; axis < 2; ++axis) {
        const float a = at[axis];
        // Each axis picks its own anchor, so a box can hold to the left edge yet stay in the
        // middle vertically.
        anchor[axis] = a <= 0.4f ? 0.0f : a >= 0.6f ? 1.0f : 0.5f;
    }
    // For at (0.1, 0.9) in a 1280 x 656 parent the anchor is (0, 1) and the centre lies at (128,
    // -65.6) from it; a 200 x 60 box then spans offsets (28, -95.6) to (228, -35.6).
    const glm::vec2 centre = (at - anchor) * parent;
    return {anchor, anchor, centre - size * 0.5f, centre + size * 0.5f};
}

eng::GameObject& Panel(eng::World& world, eng::GameObject& parent, std::string name,
                       const Place& place, bool active) {
    eng::GameObject& object = world.create(std::move(name), &parent);
    object.set_active(active);
    auto& rect = object.add_component<eng::UiRect>();
    rect.anchors(place.anchor_min, place.anchor_max).offsets(place.offset_min, place.offset_max);
    rect.fitted_size = place.fitted_size;
    return object;
}

eng::Image& Picture(eng::World& world, eng::GameObject& parent, std::string name,
                    const Place& place, std::string sprite) {
    auto& image = Panel(world, parent, std::move(name), place).add_component<eng::Image>();
    image.sprite = std::move(sprite);
    return image;
}

eng::Text& Label(eng::World& world, eng::GameObject& parent, std::string name, const Place& place,
                 std::string text) {
    auto& label = Panel(world, parent, std::move(name), place).add_component<eng::Text>();
    label.text = std::move(text);
    return label;
}

eng::Button& Button(eng::World& world, eng::GameObject& parent, std::string name,
                    const Place& place, std::string caption) {
    eng::GameObject& object = Panel(world, parent, std::move(name), place);
    object.add_component<eng::Image>().sprite = "ui/button";
    auto& button = object.add_component<eng::Button>();
    Label(world, object, "Label", Inset(CaptionMargin), std::move(caption));
    return button;
}

// Takes over only the anchors and offsets, so a fitted_size in `place` has no effect here. A
// button without a text is left as it is.
void PlaceCaption(eng::Button& button, const Place& place) {
    if (auto* label = button.game_object().get_component_in_children<eng::Text>(true)) {
        label->game_object()
            .get_component<eng::UiRect>()
            ->anchors(place.anchor_min, place.anchor_max)
            .offsets(place.offset_min, place.offset_max);
    }
}

eng::Toggle& Switch(eng::World& world, eng::GameObject& parent, std::string name,
                    const Place& place, std::string caption) {
    eng::GameObject& object = Panel(world, parent, std::move(name), place);
    object.add_component<eng::Image>().sprite = "ui/switch";
    auto& toggle = object.add_component<eng::Toggle>();
    // The caption leaves the track at the right end to the knob.
    Place left = Inset(CaptionMargin);
    // The difference of the offsets is the switch's pixel size only while its two anchors
    // coincide, as At and Near make them.
    left.offset_max.x -= 2.0f * eng::Toggle::track_height(place.offset_max - place.offset_min);
    Label(world, object, "Label", left, std::move(caption));
    return toggle;
}

} // namespace UIWidgets
