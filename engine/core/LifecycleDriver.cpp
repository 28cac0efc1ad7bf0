#include "engine/core/LifecycleDriver.h"

#include "engine/core/Contain.h"
#include "engine/core/World.h"

#include <string>
#include <typeinfo>

namespace eng {

void LifecycleDriver::wake(Component& c) {
    if (c.awoken_) {
        return;
    }
    c.awoken_ = true;
    call(c, "awake", &Component::awake);
}

void LifecycleDriver::enable(Component& c) {
    // Once its object's teardown has begun, a hook switching it on again (another
    // component's on_disable, say) would only buy it a second on_disable.
    if (c.live_ || !c.awoken_ || !c.is_active_and_enabled() || c.destroy_pending_ ||
        c.owner_->destroyed_) {
        return;
    }
    c.live_ = true;
    call(c, "on_enable", &Component::on_enable);
    if (!c.started_) {
        c.world().queue_start(c);
    }
}

void LifecycleDriver::disable(Component& c) {
    if (!c.live_) {
        return;
    }
    c.live_ = false;
    call(c, "on_disable", &Component::on_disable);
    c.world().scheduler().stop_routines(c.id());
}

void LifecycleDriver::start(Component& c) {
    if (c.started_ || !c.live_) {
        return;
    }
    c.started_ = true;
    call(c, "start", &Component::start);
}

void LifecycleDriver::destroy(Component& c) {
    c.destroy_pending_ = true;
    disable(c);
    if (c.awoken_) {
        c.awoken_ = false; // on_destroy runs once even if destroy is reached twice
        call(c, "on_destroy", &Component::on_destroy);
    }
    Scheduler& scheduler = c.world().scheduler();
    scheduler.stop_routines(c.id());
    scheduler.cancel_all_calls(c.id());
}

void LifecycleDriver::call(Component& c, const char* name, void (Component::*hook)()) {
    contain(
        c.world().log(),
        [&] {
            return std::string(typeid(c).name()) + "::" + name + " on \"" + c.game_object().name +
                   "\"";
        },
        [&] { (c.*hook)(); });
}

} // namespace eng
