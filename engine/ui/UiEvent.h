#pragma once
#include "engine/core/Component.h"
#include "engine/core/Contain.h"
#include "engine/core/Handle.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

using ListenerId = std::uint32_t; // 0 is never a listener

// An interface event (a button's click, a switch's change) and the handlers bound to it.
//
// A handler bound with an owner component belongs to it: once the owner is destroyed the
// handler is dropped, never called, so it may capture the owner's `this`. Handlers run in
// the order they were added; one removed while the event runs is skipped if it has not
// run yet, one added while the event runs waits for the next invoke.
//
// A handler that throws is contained (see Contain.h): its failure goes to `log`, naming
// `event`, and the handlers after it still run.
//
// A copy of an event (as when a widget's template tree is copied) starts with no
// handlers: the originals' functions may point at components of the original tree.
template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& /*other*/) {}
    UiEvent& operator=(const UiEvent& /*other*/) { return *this; }

    ListenerId add_listener(Listener listener) { return add(Handle<Component>{}, false, listener); }
    ListenerId add_listener(Handle<Component> owner, Listener listener) {
        return add(owner, true, std::move(listener));
    }
    // Returns false when no such handler is bound (already removed, or its owner gone).
    bool remove_listener(ListenerId id) {
        auto it = find(id);
        if (it == entries_.end()) {
            return false;
        }
        entries_.erase(it);
        return true;
    }
    void remove_all_listeners() { entries_.clear(); }

    // Handlers that would run now.
    std::size_t listener_count() const {
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                      [](const Entry& e) { return e.alive(); }));
    }

    void invoke(Log& log, std::string_view event, Args... args) {
        std::vector<ListenerId> order;
        order.reserve(entries_.size());
        for (const Entry& entry : entries_) {
            order.push_back(entry.id);
        }
        for (ListenerId id : order) {
            auto it = find(id);
            if (it == entries_.end()) {
                continue; // removed by an earlier handler of this invoke
            }
            if (!it->alive()) {
                entries_.erase(it);
                continue;
            }
            // A copy: the handler may remove itself, or every handler, while it runs.
            Listener listener = it->listener;
            contain(
                log, [event] { return "handler of " + std::string(event); },
                [&] { listener(args...); });
        }
    }

private:
    struct Entry {
        ListenerId id;
        Handle<Component> owner;
        bool owned;
        Listener listener;
        bool alive() const { return !owned || static_cast<bool>(owner); }
    };

    ListenerId add(Handle<Component> owner, bool owned, Listener listener) {
        ListenerId id = ++last_id_;
        entries_.push_back({id, owner, owned, std::move(listener)});
        return id;
    }
    typename std::vector<Entry>::iterator find(ListenerId id) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> entries_;
    ListenerId last_id_ = 0;
};

} // namespace eng
