#pragma once

namespace eng {

class Component;

// The one place that calls a component's lifecycle hooks and keeps their bookkeeping
// (awoken, live, started) true. GameObject and World decide when; this decides how.
// A hook that throws is reported to the world's log and the frame goes on.
class LifecycleDriver {
public:
    // awake, once; later calls do nothing.
    static void wake(Component& component);
    // on_enable when the component has become active and enabled; queues its start.
    static void enable(Component& component);
    // on_disable when it stops being active and enabled; its routines end with it.
    static void disable(Component& component);
    // start, once, for a live component.
    static void start(Component& component);
    // on_disable if live, on_destroy if it woke; its delayed calls and routines are dropped.
    static void destroy(Component& component);

    // Runs `hook` on the component, logging an escaping exception instead of passing it on.
    static void call(Component& component, const char* name, void (Component::*hook)());
};

} // namespace eng
