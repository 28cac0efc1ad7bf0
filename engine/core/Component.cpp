/*
 * Connects a component to its object, its world and the world's scheduler. Enabling and disabling
 * go through LifecycleDriver, which runs the hooks, while delayed calls and routines are filed in
 * the scheduler and cancelled by this component's id. The methods that reach the world need an
 * attached component; set_enabled() and the state queries also work before that.
 */
#include "engine/core/Component.h"

#include "engine/core/LifecycleDriver.h"
#include "engine/core/World.h"

#include <cassert>

namespace eng {

// A copy belongs to no object until attached, and has been through none of the hooks.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), hooks_(other.hooks_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return game_object().transform();
}

World& Component::world() const {
    assert(owner_ && "component is not attached yet: create it with GameObject::add_component");
    return owner_->world();
}

const Time& Component::time() const {
    return world().time();
}

void Component::set_enabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // Before attachment only the flag changes; GameObject::attach() has LifecycleDriver::enable()
    // read it later.
    if (!owner_) {
        return;
    }
    if (enabled) {
        // Does nothing while the object is inactive; sync_activity() calls it again once the
        // object becomes active.
        LifecycleDriver::enable(*this);
    } else {
        LifecycleDriver::disable(*this);
    }
}

bool Component::is_active_and_enabled() const {
    return owner_ && enabled_ && owner_->active_in_hierarchy();
}

bool Component::is_destroy_pending() const {
    return destroy_pending_ || (owner_ && owner_->is_destroy_pending());
}

void Component::cancel_all_invokes() {
    world().scheduler().cancel_all_calls(id());
}

void Component::start_routine(Routine routine) {
    // A component doomed by World::destroy() can still be active and enabled, so that is tested
    // separately.
    if (!is_active_and_enabled() || is_destroy_pending()) {
        world().log().warning("start_routine on \"" + owner_->name +
                              "\" ignored: a routine runs only on an active, enabled component");
        return;
    }
    world().scheduler().add_routine(Handle<Component>(this), std::move(routine), time());
}

void Component::stop_all_routines() {
    world().scheduler().stop_routines(id());
}

void Component::schedule_invoke(MethodKey key, std::function<void()> call, float delay,
                                float interval) {
    // At time 2.0 a delay of 0.5 is due at 2.5 and a delay of -1 at 2.0; NaN also counts as 0.
    const double due = time().time() + (delay > 0.0f ? delay : 0.0f);
    world().scheduler().add_call(Handle<Component>(this), std::move(key), std::move(call), due,
                                 interval, time().frame_count());
}

void Component::cancel_invoke_key(const MethodKey& key) {
    world().scheduler().cancel_calls(id(), key);
}

bool Component::is_invoking_key(const MethodKey& key) const {
    return world().scheduler().has_call(id(), key);
}

} // namespace eng
