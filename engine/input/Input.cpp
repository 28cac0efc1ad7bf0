/*
 * Queues key and button changes as they are reported and applies them in order at begin_frame, so
 * every query within a frame gets the same answer. Keys and controller buttons share the same bit
 * sets, told apart by their slot.
 */
#include "engine/input/Input.h"

#include <cassert>

namespace eng {

std::size_t Input::slot(Key key) {
    auto index = static_cast<std::size_t>(key);
    assert(index < key_count && "Key::Count is not a key: pass a real key");
    return index;
}

std::size_t Input::slot(PadButton button) {
    auto index = static_cast<std::size_t>(button);
    assert(index < pad_button_count && "PadButton::Count is not a button: pass a real one");
    // Buttons come after all the keys, so the two never share a bit.
    return key_count + index;
}

void Input::press(Key key) {
    reported_.push_back({slot(key), true});
}

void Input::release(Key key) {
    reported_.push_back({slot(key), false});
}

void Input::press(PadButton button) {
    reported_.push_back({slot(button), true});
}

void Input::release(PadButton button) {
    reported_.push_back({slot(button), false});
}

void Input::set_tilt(glm::vec3 acceleration) {
    reported_tilt_ = acceleration;
}

bool Input::held(Key key) const {
    return held_.test(slot(key));
}

bool Input::pressed(Key key) const {
    return pressed_.test(slot(key));
}

bool Input::released(Key key) const {
    return released_.test(slot(key));
}

bool Input::held(PadButton button) const {
    return held_.test(slot(button));
}

bool Input::pressed(PadButton button) const {
    return pressed_.test(slot(button));
}

bool Input::released(PadButton button) const {
    return released_.test(slot(button));
}

void Input::begin_frame(World& /*world*/) {
    // Edges last one frame only.
    pressed_.reset();
    released_.reset();
    // Only a real change makes an edge: a repeated press of a held key is ignored. A press and
    // release queued together set both edges and leave the key up, so a quick tap is not lost.
    for (const Change& change : reported_) {
        const std::size_t i = change.slot;
        if (change.down && !held_.test(i)) {
            held_.set(i);
            pressed_.set(i);
        } else if (!change.down && held_.test(i)) {
            held_.reset(i);
            released_.set(i);
        }
    }
    reported_.clear();
    // Not cleared like the queue: the last tilt holds until another is reported.
    tilt_ = reported_tilt_;
}

} // namespace eng
