#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

namespace {

// Slack for comparing time summed from float frame lengths against a due time (1 us).
constexpr double kTimeSlack = 1e-6;

// What becomes of an entry whose time has come, by the state of its component.
enum class Owner {
    Gone,    // freed, or (for a routine) no longer active and enabled: the entry ends
    Waiting, // pending destruction: skipped, since it may yet be taken out of a doomed tree
    Ready,
};

Owner call_owner(const Handle<Component>& owner) {
    const Component* c = owner.get();
    if (!c) {
        return Owner::Gone;
    }
    return c->is_destroy_pending() ? Owner::Waiting : Owner::Ready;
}

// A routine ends with its component's activity, which a hook may have changed without
// telling the scheduler.
Owner routine_owner(const Handle<Component>& owner) {
    const Owner state = call_owner(owner);
    if (state == Owner::Ready && !owner.get()->is_active_and_enabled()) {
        return Owner::Gone;
    }
    return state;
}

} // namespace

void Scheduler::add_call(Handle<Component> owner, std::string key, std::function<void()> call,
                         double due_time, float repeat_interval, std::uint64_t frame) {
    calls_.push_back(
        Call{owner, std::move(key), std::move(call), due_time, repeat_interval, frame, false});
}

void Scheduler::cancel_calls(ObjectId owner, const std::string& key) {
    for (Call& c : calls_) {
        if (c.owner.id() == owner && c.key == key) {
            c.cancelled = true;
        }
    }
}

void Scheduler::cancel_all_calls(ObjectId owner) {
    for (Call& c : calls_) {
        if (c.owner.id() == owner) {
            c.cancelled = true;
        }
    }
}

bool Scheduler::has_call(ObjectId owner, const std::string& key) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner.id() == owner && c.key == key;
    });
}

void Scheduler::add_routine(Handle<Component> owner, Routine routine) {
    routines_.push_back(Running{owner, std::move(routine), 0.0, 0.0, 0, false});
}

void Scheduler::add_routine(Handle<Component> owner, Routine routine, const Time& time) {
    // Like a direct call, the routine runs at once up to its first wait. It may end
    // itself there (stop_all_routines, or switching its component off) before it is listed.
    Running entry{owner, std::move(routine), 0.0, 0.0, time.frame_count(), false};
    step(entry, time);
    if (!entry.stopped && routine_owner(entry.owner) != Owner::Gone) {
        routines_.push_back(std::move(entry));
    }
}

void Scheduler::stop_routines(ObjectId owner) {
    for (Running& r : routines_) {
        if (r.owner.id() == owner) {
            r.stopped = true;
        }
    }
    for (Running* r : in_flight_) {
        if (r->owner.id() == owner) {
            r->stopped = true;
        }
    }
}

std::size_t Scheduler::pending_calls() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
}

// Stopped routines stay in the list until the next run_due frees them: one may be stopped
// from inside its own step, and its frame cannot be freed while it runs.
std::size_t Scheduler::running_routines() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const Running& r) { return !r.stopped; }));
}

void Scheduler::run_due(const Time& time) {
    run_calls(time);
    run_routines(time);
}

void Scheduler::run_calls(const Time& time) {
    // Calls added while these run are appended behind `count` and carry this frame's number,
    // so none of them runs before the next frame.
    const std::size_t count = calls_.size();
    const double now = time.time();
    for (std::size_t i = 0; i < count; ++i) {
        Call& c = calls_[i];
        if (c.cancelled || c.frame_added >= time.frame_count()) {
            continue;
        }
        if (const Owner owner = call_owner(c.owner); owner != Owner::Ready) {
            c.cancelled = owner == Owner::Gone;
            continue;
        }
        if (now + kTimeSlack < c.due_time) {
            continue;
        }
        // Moved out: the call may add calls, and calls_ may reallocate under it.
        std::function<void()> fn = std::move(c.call);
        const bool repeats = c.repeat_interval >= 0.0f;
        calls_[i].cancelled = !repeats;
        // A failed call is dropped, repeating or not.
        if (!contain(
                log(), [&] { return "delayed call " + calls_[i].key; }, fn)) {
            calls_[i].cancelled = true;
        }
        Call& after = calls_[i];
        if (!after.cancelled) {
            // At most one run per frame: a slow frame does not owe a burst of repeats.
            after.due_time = std::max(after.due_time + after.repeat_interval, now);
            after.frame_added = time.frame_count();
            after.call = std::move(fn);
        }
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

void Scheduler::run_routines(const Time& time) {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = routines_[i];
        if (r.stopped || r.frame_added >= time.frame_count()) {
            continue;
        }
        if (const Owner owner = routine_owner(r.owner); owner != Owner::Ready) {
            r.stopped = owner == Owner::Gone;
            continue;
        }
        if (time.time() + kTimeSlack < r.resume_time ||
            time.real_time_since_startup() + kTimeSlack < r.resume_real_time) {
            continue;
        }
        // Moved out while it runs: it may start routines, and routines_ may reallocate.
        Running entry = std::move(r);
        step(entry, time);
        const bool stopped_meanwhile = routines_[i].stopped;
        routines_[i] = std::move(entry);
        routines_[i].stopped = routines_[i].stopped || stopped_meanwhile;
    }
    std::erase_if(routines_, [](const Running& r) { return r.stopped; });
}

void Scheduler::step(Running& entry, const Time& time) {
    entry.frame_added = time.frame_count();
    // Out of routines_ while it runs, so stop_routines must find it here.
    in_flight_.push_back(&entry);
    entry.routine.resume(); // never throws: the promise keeps the routine's exception
    in_flight_.pop_back();
    if (entry.routine.done()) {
        if (std::exception_ptr error = entry.routine.promise().error) {
            report_failure(log(), "routine", error);
        }
        entry.stopped = true;
        return;
    }
    const Routine::promise_type& p = entry.routine.promise();
    entry.resume_time = 0.0;
    entry.resume_real_time = 0.0;
    if (p.wait == Routine::promise_type::Wait::Seconds) {
        entry.resume_time = time.time() + p.seconds;
    } else if (p.wait == Routine::promise_type::Wait::RealSeconds) {
        entry.resume_real_time = time.real_time_since_startup() + p.seconds;
    }
}

Log& Scheduler::log() {
    return log_ ? *log_ : own_log_;
}

} // namespace eng
