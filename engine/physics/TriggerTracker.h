#pragma once
#include "engine/core/Handle.h"

#include <vector>

namespace eng {

class Collider;

// Turns the overlaps found in each physics step into enter / stay / exit calls.
//
// After a step, PhysicsWorld adds every touching pair in which one collider is a trigger;
// deliver() compares them with the last step's pairs and calls, in this order: exit for
// pairs that came apart, enter for new pairs, stay for the rest; within a pair the
// trigger's side first. Each call goes to every
// active, enabled component of the collider's object and of its rigid body's object (when
// that is another object), on both sides, with the other collider as argument. Before each
// call both colliders are looked up again by handle: a callback may disable or destroy
// either one, and an object already marked for destruction hears nothing more.
//
// A collider that leaves the simulation (disabled, deactivated, destroyed, or its body
// disabled) calls forget() while it still exists: each collider it was touching hears
// on_trigger_exit at once, with the leaving collider as argument, and the leaving side
// hears nothing. That way the survivor always gets its exit, even when the other collider
// is about to be freed.
class TriggerTracker {
public:
    void add_overlap(Collider& a, Collider& b);
    void deliver();
    void forget(const Collider& leaving, bool announce);

    std::size_t touching_count() const { return touching_.size(); }

private:
    enum class Kind { Enter, Stay, Exit };
    struct Contact {
        Handle<Collider> a; // the trigger, or the older of two triggers: it hears first
        Handle<Collider> b;
        bool announced = false; // enter has been delivered
    };
    static bool before(const Contact& x, const Contact& y);
    Contact* find(const Contact& key);
    static void send(Kind kind, const Contact& contact, bool need_both_enabled);
    static void notify(Kind kind, Collider& self, const Handle<Collider>& other,
                       bool need_other_enabled);

    std::vector<Contact> found_;    // this step, in arrival order
    std::vector<Contact> touching_; // as of the last delivery, sorted
};

} // namespace eng
