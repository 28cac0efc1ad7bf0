#pragma once
#include <glm/vec2.hpp>

#include <vector>

namespace eng {

class Canvas;
class Component;
class GameObject;
class World;

// A rectangle in window pixels, origin bottom-left.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
};

// The interface as placed in a window of a given size: every active object that has a
// RectTransform under a Canvas, or a ScreenRect, with its rectangle, in drawing order
// (canvases by sort order, then the ScreenRect trees in the order their roots were made;
// parents before children, children in their order), so later entries are drawn on top.
// ScreenRect trees are laid out like a canvas's: their pixel offsets are reference pixels of
// a 1280 x 720 screen, scaled as Canvas scales. Both go by the world's InterfaceScale, if it
// has one (the player's interface size). There a transform's x and y scale shrinks
// or grows its rectangle about the centre, and its children with it (a panel scaling into
// view). The drawing backend draws from it and the
// pointer backend hit-tests it.
class UiLayout {
public:
    struct Entry {
        GameObject* object;
        ScreenRect rect;
        float scale; // window pixels per reference pixel of its canvas
    };

    static UiLayout compute(const World& world, glm::vec2 screen_pixels);

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(const GameObject& object) const;
    // The Button or Toggle a tap at `point` (window pixels, origin bottom-left) lands on,
    // or null. The top-most rectangle under the point decides: a widget's own rectangle
    // or any of its children's (label, icon) picks the widget, if it can be clicked; a
    // visible Image of no widget (a panel) takes the tap unless it lets taps through
    // (`catches_taps` false); bare texts let it through.
    Component* hit(glm::vec2 point) const;

private:
    void add_children(const GameObject& parent, ScreenRect parent_rect, float scale);
    // `parent_rect` in the ScreenRect's own coordinates: reference pixels, y down; `grow`
    // the scale of the objects above (x and y of their transforms).
    void add_rect_tree(const GameObject& object, ScreenRect parent_rect, float scale, float height,
                       glm::vec2 grow = glm::vec2(1.0f));
    std::vector<Entry> entries_;
};

} // namespace eng
