#pragma once
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

#include <functional>
#include <vector>

namespace eng {

class Component;
class Log;

// Whether the game's window has the keyboard focus. The desktop backend reports changes
// between frames; they take effect at the start of the next frame, where the bound
// handlers run (before any component updates), so a race can open its pause menu in the
// very frame the player switched away. A focus lost and regained between two frames still
// counts as lost and then gained, in that order. A handler that throws is logged and the
// others still hear the change.
class WindowFocus final : public WorldSystem {
public:
    using Handler = std::function<void(bool focused)>;

    // Reporting, from the backend or a test.
    void report(bool focused);

    // Reading, during a frame.
    bool focused() const { return focused_; }
    bool lost_this_frame() const { return lost_; }
    bool gained_this_frame() const { return gained_; }

    // Runs `handler` with the new state at each change. It belongs to `owner` and is
    // dropped once the owner is destroyed, so it may capture the owner's `this`.
    void add_listener(Handle<Component> owner, Handler handler);

    void begin_frame(World& world) override;

private:
    struct Listener {
        Handle<Component> owner;
        Handler handler;
    };
    void notify(Log& log, bool focused);

    std::vector<bool> reported_;
    std::vector<Listener> listeners_;
    bool focused_ = true;
    bool lost_ = false;
    bool gained_ = false;
};

} // namespace eng
