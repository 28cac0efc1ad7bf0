#include "engine/input/WindowFocus.h"

#include "engine/core/Component.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <string>

namespace eng {

void WindowFocus::report(bool focused) {
    reported_.push_back(focused);
}

void WindowFocus::add_listener(Handle<Component> owner, Handler handler) {
    listeners_.push_back({owner, std::move(handler)});
}

void WindowFocus::begin_frame(World& world) {
    lost_ = gained_ = false;
    std::vector<bool> changes;
    changes.swap(reported_);
    for (bool focused : changes) {
        if (focused == focused_) {
            continue; // the window manager repeats itself; only changes count
        }
        focused_ = focused;
        (focused ? gained_ : lost_) = true;
        notify(world.log(), focused);
    }
}

void WindowFocus::notify(Log& log, bool focused) {
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    // A copy: a handler may add listeners, which wait for the next change.
    const std::vector<Listener> now = listeners_;
    for (const Listener& listener : now) {
        if (listener.owner) {
            contain(
                log,
                [&listener] {
                    // Looked up again: the failed handler may have destroyed its owner.
                    const Component* owner = listener.owner.get();
                    return "window focus handler of \"" +
                           (owner ? owner->game_object().name : std::string("?")) + "\"";
                },
                [&] { listener.handler(focused); });
        }
    }
}

} // namespace eng
