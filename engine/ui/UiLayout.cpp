/*
 * Turns the world's interface trees into a flat list of window-pixel rectangles and finds the
 * widget a point reaches. compute() walks the enabled canvases by ascending sort order, then the
 * parentless objects without a canvas, whose UiRect trees are laid out top-down in reference
 * pixels and converted on entry. A parent is added before its children, so later entries count as
 * lying on top; hit() depends on that order when it searches backwards.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceScale.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

#include <glm/common.hpp>

#include <algorithm>

namespace eng {
namespace {

// Only the offsets take the scale, as the parent is already in window pixels. In a parent 1920
// wide at scale 1.5, anchors of 1 with offsets -90 and -10 give x from 1785 to 1905.
ScreenRect place(const RectTransform& rt, ScreenRect parent, float scale) {
    const glm::vec2 size = parent.size();
    ScreenRect r;
    r.min = parent.min + size * rt.anchor_min + rt.offset_min * scale;
    r.max = parent.min + size * rt.anchor_max + rt.offset_max * scale;
    return r;
}

} // namespace

UiLayout UiLayout::compute(const World& world, glm::vec2 screen_pixels) {
    std::vector<const Canvas*> canvases;
    for (const Canvas* canvas : world.find_components<Canvas>()) {
        if (canvas->is_active_and_enabled()) {
            canvases.push_back(canvas);
        }
    }
    // Stable, so canvases of equal sort_order keep the order in which the world listed them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order < b->sort_order;
    });
    UiLayout layout;
    for (const Canvas* canvas : canvases) {
        const float scale =
            InterfaceScale::in_world(world, canvas->scale_factor(screen_pixels), screen_pixels);
        layout.add_children(canvas->game_object(), ScreenRect{{0.0f, 0.0f}, screen_pixels}, scale);
    }
    // A default canvas, attached to no object, lends its reference size to the trees that have
    // none of their own.
    const Canvas reference;
    const float scale =
        InterfaceScale::in_world(world, reference.scale_factor(screen_pixels), screen_pixels);
    // The window in reference pixels: 1920 x 1080 at scale 1.5 becomes 1280 x 720.
    const glm::vec2 screen = screen_pixels / scale;
    for (const auto& object : world.objects()) {
        const GameObject& o = *object;
        if (o.transform().parent() == nullptr && !o.get_component<Canvas>() && o.active_self() &&
            !o.is_destroy_pending()) {
            layout.add_rect_tree(o, ScreenRect{{0.0f, 0.0f}, screen}, scale, screen.y);
        }
    }
    return layout;
}

// Recursive: `grow` carries the product of the scales above, and `height` serves to flip y at the
// end. An object without a UiRect adds no entry and hands its parent's rectangle and `grow` on
// unchanged.
void UiLayout::add_rect_tree(const GameObject& object, ScreenRect parent_rect, float scale,
                             float height, glm::vec2 grow) {
    ScreenRect rect = parent_rect;
    if (const eng::UiRect* ui = object.get_component<eng::UiRect>()) {
        // Pixel offsets shrink with the scale of the objects above, so a window growing
        // into view takes its buttons with it; its own scale works about its centre.
        const glm::vec2 size = parent_rect.size();
        eng::UiRect::Rect down{parent_rect.min + ui->anchor_min * size + ui->offset_min * grow,
                               parent_rect.min + ui->anchor_max * size + ui->offset_max * grow};
        // Absolute, so a mirrored object with a negative scale does not swap its min and max
        // corners.
        const glm::vec2 local = glm::abs(glm::vec2(object.transform().local_scale()));
        glm::vec2 own = local;
        if (ui->fitted_size.x > 0.0f && ui->fitted_size.y > 0.0f) {
            // Its own size in the anchor box, shrunk to fit it, and its children with it.
            const glm::vec2 box_min = parent_rect.min + ui->anchor_min * size;
            const glm::vec2 box_max = parent_rect.min + ui->anchor_max * size;
            const float fit = ui->fit_in(box_max - box_min, grow);
            // A fitted size replaces the offsets: the box is centred in the anchor box.
            const glm::vec2 half = ui->fitted_size * grow * fit * 0.5f;
            const glm::vec2 middle = (box_min + box_max) * 0.5f;
            down = {middle - half, middle + half};
            // Goes into `own` for the children but not into `local`, because `half` above has
            // already been shrunk by it.
            own *= fit;
        }
        grow *= own;
        const glm::vec2 centre = (down.min + down.max) * 0.5f;
        // Scaling about the centre: a box from 100 to 200 with a scale of 2 has centre 150 and
        // half 100, so it runs from 50 to 250.
        const glm::vec2 half = (down.max - down.min) * 0.5f * local;
        down = {centre - half, centre + half};
        rect = {down.min, down.max};
        // Its coordinates run down from the top; ours up from the bottom, in window pixels.
        entries_.push_back({const_cast<GameObject*>(&object),
                            {glm::vec2(down.min.x, height - down.max.y) * scale,
                             glm::vec2(down.max.x, height - down.min.y) * scale},
                            scale});
    }
    const Transform& t = object.transform();
    for (std::size_t i = 0; i < t.child_count(); ++i) {
        const GameObject& child = t.child(i).game_object();
        if (child.active_self() && !child.is_destroy_pending()) {
            add_rect_tree(child, rect, scale, height, grow);
        }
    }
}

void UiLayout::add_children(const GameObject& parent, ScreenRect parent_rect, float scale) {
    const Transform& t = parent.transform();
    for (std::size_t i = 0; i < t.child_count(); ++i) {
        GameObject& child = t.child(i).game_object();
        // Checking the object's own flag is enough, since the walk never enters the children of an
        // inactive one.
        if (!child.active_self() || child.is_destroy_pending()) {
            continue;
        }
        const RectTransform* rt = child.get_component<RectTransform>();
        // An object without a RectTransform gets no entry, but its children are still placed,
        // against the rectangle it was given.
        const ScreenRect rect = rt ? place(*rt, parent_rect, scale) : parent_rect;
        if (rt) {
            entries_.push_back({&child, rect, scale});
        }
        add_children(child, rect, scale);
    }
}

// The result points into this layout's entries, so it must not outlive the layout.
const UiLayout::Entry* UiLayout::find(const GameObject& object) const {
    for (const Entry& e : entries_) {
        if (e.object == &object) {
            return &e;
        }
    }
    return nullptr;
}

Component* UiLayout::hit(glm::vec2 point) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->rect.contains(point)) {
            continue;
        }
        // A tap on a widget's label or icon belongs to the widget: look up the parents.
        for (const Transform* t = &it->object->transform(); t; t = t->parent()) {
            const GameObject& owner = t->game_object();
            if (Button* button = owner.get_component<Button>()) {
                // The nearest button or toggle upwards decides: one that cannot be clicked still
                // stops the tap, which does not fall through to widgets below.
                return button->can_click() ? button : nullptr;
            }
            if (Toggle* toggle = owner.get_component<Toggle>()) {
                return toggle->can_click() ? toggle : nullptr;
            }
            if (!owner.get_component<RectTransform>() && !owner.get_component<eng::UiRect>()) {
                break; // the canvas: no widget above this one
            }
        }
        // Reached when no button or toggle owns the entry. Without a visible, tap-catching image,
        // the search goes on to the entries below.
        const Image* image = it->object->get_component<Image>();
        if (image && image->catches_taps && image->is_active_and_enabled() &&
            image->color.a > 0.0f) {
            return nullptr; // a panel drawn over the widgets below takes the tap
        }
    }
    return nullptr;
}

} // namespace eng
