/*
 * Queues pointer reports and replays them in order at the start of a frame, against one held
 * widget and one finger position. The reporting methods only append to the queue, so is_pressed()
 * and pointer() keep their answers until begin_frame() runs. A tap is a press and a release in the
 * same queue, so it starts and ends within one replay.
 */
#include "engine/ui/UiInput.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace eng {

void UiInput::press(Button& button) {
    reported_.push_back({Kind::Press, Handle<Component>(button)});
}

void UiInput::press(Toggle& toggle) {
    reported_.push_back({Kind::Press, Handle<Component>(toggle)});
}

void UiInput::release() {
    reported_.push_back({Kind::Release, {}});
}

void UiInput::cancel() {
    reported_.push_back({Kind::Cancel, {}});
}

void UiInput::drag(glm::vec2 offset) {
    reported_.push_back({Kind::Drag, {}, offset});
}

void UiInput::tap(Button& button) {
    press(button);
    release();
}

void UiInput::tap(Toggle& toggle) {
    press(toggle);
    release();
}

bool UiInput::is_pressed(const Component& widget) const {
    return pressed_.get() == &widget;
}

std::optional<glm::vec2> UiInput::pointer(const Component& widget) const {
    return is_pressed(widget) ? pointer_ : std::nullopt;
}

bool UiInput::clickable(const Component& widget) {
    if (const auto* button = dynamic_cast<const Button*>(&widget)) {
        return button->can_click();
    }
    if (const auto* toggle = dynamic_cast<const Toggle*>(&widget)) {
        return toggle->can_click();
    }
    return false;
}

void UiInput::act(Component& widget) {
    if (auto* button = dynamic_cast<Button*>(&widget)) {
        button->click();
    } else if (auto* toggle = dynamic_cast<Toggle*>(&widget)) {
        toggle->click();
    }
}

void UiInput::begin_frame(World& /*world*/) {
    // Handlers may report new presses; those belong to the next frame.
    std::vector<Report> reports;
    reports.swap(reported_);
    for (const Report& report : reports) {
        switch (report.kind) {
        case Kind::Press: {
            // Forgotten even when the new press is refused, so an old position is never read for
            // another widget.
            pointer_.reset();
            Component* widget = report.widget.get();
            // A refused press also lets go of the widget held before, so the release that follows
            // clicks nothing.
            pressed_ = (widget && clickable(*widget)) ? report.widget : Handle<Component>{};
            break;
        }
        case Kind::Release: {
            // The hold is cleared before the click, so a handler that asks is_pressed() already
            // gets false.
            Handle<Component> lifted = pressed_;
            pressed_ = {};
            pointer_.reset();
            // The click fires only if the widget still exists and can be clicked.
            if (Component* widget = lifted.get()) {
                act(*widget);
            }
            break;
        }
        case Kind::Cancel:
            pressed_ = {};
            pointer_.reset();
            break;
        case Kind::Drag:
            // A drag with nothing held is dropped. Several drags in one frame leave the last
            // position.
            if (pressed_.get()) {
                pointer_ = report.offset;
            }
            break;
        }
    }
}

void UiInput::on_scene_unload(World& /*world*/) {
    // A finger held on the old scene's widget lifts on nothing.
    pressed_ = {};
    pointer_.reset();
}

} // namespace eng
