/*
 * Moves a focus between clickable widgets and taps the focused one. A frame with a relevant key
 * press computes the layout afresh, gathers the widgets that can be reached, and looks for the
 * current focus among them before it moves or taps anything. The focus is kept between frames as a
 * handle, while the candidate list lasts for one call. Taps are queued in UiInput, so without that
 * system the enter key does nothing.
 */
#include "engine/ui/UiFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiLayout.h"

#include <glm/geometric.hpp>

#include <vector>

namespace eng {
namespace {

struct Candidate {
    Component* widget;
    glm::vec2 centre;
};

Component* widget_of(const GameObject& object) {
    if (Button* b = object.get_component<Button>(); b && b->can_click()) {
        return b;
    }
    if (Toggle* t = object.get_component<Toggle>(); t && t->can_click()) {
        return t;
    }
    return nullptr;
}

// Widgets a tap at their centre reaches, top-most first.
std::vector<Candidate> candidates(const UiLayout& layout) {
    std::vector<Candidate> out;
    const auto& entries = layout.entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Component* w = widget_of(*it->object);
        const glm::vec2 c = (it->rect.min + it->rect.max) * 0.5f;
        // hit() may answer with a widget or panel lying over this centre, so only an exact match
        // counts as reachable.
        if (w && layout.hit(c) == w) {
            out.push_back({w, c});
        }
    }
    return out;
}

// The nearest candidate whose centre lies in `dir` (within 45 degrees either side) from
// `from`, distance weighted against straying off the axis.
Component* nearest(const std::vector<Candidate>& all, const Candidate& from, glm::vec2 dir) {
    Component* best = nullptr;
    float best_cost = 0.0f;
    for (const Candidate& c : all) {
        if (c.widget == from.widget) {
            continue;
        }
        const glm::vec2 d = c.centre - from.centre;
        const float along = glm::dot(d, dir);
        // (-dir.y, dir.x) is dir turned a quarter, which makes this the sideways distance to
        // either side.
        const float across = glm::abs(glm::dot(d, glm::vec2(-dir.y, dir.x)));
        if (along <= 0.0f || across > along) {
            continue;
        }
        // Straying counts double: a widget 100 ahead and 30 aside costs 160 and loses to one 150
        // straight ahead. On equal costs the earlier, higher one stays.
        const float cost = along + 2.0f * across;
        if (!best || cost < best_cost) {
            best = c.widget, best_cost = cost;
        }
    }
    return best;
}

void tap(UiInput& ui, Component& widget) {
    if (auto* b = dynamic_cast<Button*>(&widget)) {
        ui.tap(*b);
    } else if (auto* t = dynamic_cast<Toggle*>(&widget)) {
        ui.tap(*t);
    }
}

} // namespace

Component* UiFocus::focused() const {
    return focused_.get();
}

void UiFocus::begin_frame(World& world) {
    const Input* in = world.system<Input>();
    if (!enabled || in == nullptr) {
        focused_ = {};
        return;
    }
    const auto either = [in](Key key, PadButton button) {
        return in->pressed(key) || in->pressed(button);
    };
    glm::vec2 dir{0.0f};
    // One direction is taken per frame; with several pressed, the first match in this chain wins.
    if (either(Key::Up, PadButton::DPadUp)) {
        dir = {0.0f, 1.0f}; // window pixels run up
    } else if (either(Key::Down, PadButton::DPadDown)) {
        dir = {0.0f, -1.0f};
    } else if (either(Key::Left, PadButton::DPadLeft)) {
        dir = {-1.0f, 0.0f};
    } else if (either(Key::Right, PadButton::DPadRight)) {
        dir = {1.0f, 0.0f};
    }
    const bool enter = either(Key::Return, PadButton::A);
    // Frames without a relevant press stop here and never pay for a layout.
    if (dir == glm::vec2(0.0f) && !enter) {
        return;
    }
    const std::vector<Candidate> all = candidates(UiLayout::compute(world, screen));
    const Candidate* current = nullptr;
    for (const Candidate& c : all) {
        if (c.widget == focused_.get()) {
            current = &c;
        }
    }
    if (current == nullptr) {
        // Nothing focused, or the focus was hidden (a popup opened over it).
        focused_ = {};
        // Enter without a focus taps nothing; only an arrow picks a first widget.
        if (dir != glm::vec2(0.0f) && !all.empty()) {
            focused_ = Handle<Component>(*all.front().widget);
        }
        return;
    }
    if (dir != glm::vec2(0.0f)) {
        // With no widget that way the focus stays put. An arrow also wins over enter pressed in
        // the same frame.
        if (Component* next = nearest(all, *current, dir)) {
            focused_ = Handle<Component>(*next);
        }
        return;
    }
    if (UiInput* ui = world.system<UiInput>()) {
        tap(*ui, *current->widget);
    }
}

void UiFocus::on_scene_unload(World& /*world*/) {
    focused_ = {};
}

} // namespace eng
