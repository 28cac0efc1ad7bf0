#pragma once
#include "engine/core/Handle.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Collider;
class Component;

// Turns the overlaps found in each physics step into enter / stay / exit calls.
//
// After a step, PhysicsWorld adds every touching pair in which one collider is a trigger;
// deliver() compares them with the last step's pairs and calls, in this order: exit for
// pairs that came apart, enter for new pairs, stay for the rest. Pairs go in the order the
// colliders were made (Object::creation_order), never by table slot, so the same scene
// reports the same events in the same order on every run; within a pair the trigger's
// side goes first, and between two triggers the older one's.
//
// Each side's enter goes to every active, enabled component of the collider's object and
// of its rigid body's object (when that is another object), with the other collider as
// argument. The pair remembers who heard it: stays and the exit go to those listeners
// only, so no listener ever hears a stay or an exit without its enter (one added while
// the pair touches hears of it from its next enter on). An enter needs both colliders
// live and not pending destruction; a side that could not hear it yet (the other was
// doomed at the first overlap, then rescued) hears it on the first step it can. Before
// each call both colliders are looked up again by handle: a callback may disable or
// destroy either one, and an object already marked for destruction hears nothing more.
//
// Every enter is matched by one exit, on both sides of the pair: each listener that heard
// the enter hears the exit, even if it has been switched off since, unless it (or its
// object) is on its way out. A collider that leaves the simulation (disabled, deactivated,
// destroyed, or its body disabled) calls forget() while it still exists: its pairs end at
// once, the other side's listeners hear on_trigger_exit with the leaving collider as
// argument, then the leaving side's with the other collider. That way the survivor gets
// its exit even when the other collider is about to be freed, and a zone switched off and
// on with a body inside hears enter, exit, enter, never two enters in a row.
//
// A callback that throws anything is reported in the world's log; the other calls and
// the step go on.
class TriggerTracker {
public:
    void add_overlap(Collider& a, Collider& b);
    void deliver();
    void forget(const Collider& leaving, bool announce);

    std::size_t touching_count() const { return touching_.size(); }

private:
    enum class Kind { Enter, Stay, Exit };
    // One collider of a pair, and what it has heard of the pair.
    struct Side {
        Handle<Collider> collider;
        bool entered = false;                 // its enter has been delivered
        std::vector<Handle<Component>> heard; // the listeners that heard that enter
    };
    // The creation orders of both colliders: a pair's identity and its place in the order.
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Contact {
        Key key;
        Side a; // the trigger, or the older of two triggers: it hears first
        Side b;
    };
    Contact* find(const Key& key);
    void enter(const Key& key, bool first_side);
    void stay(const Key& key, bool first_side);
    static void exit(const Side& self, const Handle<Collider>& other);

    std::vector<Contact> found_;    // this step, in arrival order
    std::vector<Contact> touching_; // as of the last delivery, sorted by key
};

} // namespace eng
