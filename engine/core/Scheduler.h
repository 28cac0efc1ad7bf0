#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Component;
class Time;

// Delayed calls and timed routines of one world. Each belongs to a component through a
// handle: when the component is gone the entry is dropped, never called. While the
// component is pending destruction its entries wait; a routine also ends as soon as its
// component is no longer active and enabled, even inside its first segment.
class Scheduler {
public:
    void add_call(Handle<Component> owner, std::string key, std::function<void()> call,
                  double due_time, float repeat_interval, std::uint64_t frame);
    void cancel_calls(ObjectId owner, const std::string& key);
    void cancel_all_calls(ObjectId owner);
    bool has_call(ObjectId owner, const std::string& key) const;

    // Queues a routine; its first step runs at the next run_due.
    void add_routine(Handle<Component> owner, Routine routine);
    // Runs the routine at once up to its first wait (as start_routine does), then queues it.
    void add_routine(Handle<Component> owner, Routine routine, const Time& time);
    void stop_routines(ObjectId owner);

    // Frame loop only: run every call whose time has come (a call made this frame waits
    // for a following one), then resume every routine whose wait is over.
    void run_due(const Time& time);

    // Where failures of calls and routines are reported; they are dropped either way.
    void set_log(Log* log) { log_ = log; }

    std::size_t pending_calls() const;
    std::size_t running_routines() const;

private:
    struct Call {
        Handle<Component> owner;
        std::string key;
        std::function<void()> call;
        double due_time;
        float repeat_interval; // < 0: once
        std::uint64_t frame_added;
        bool cancelled = false;
    };
    struct Running {
        Handle<Component> owner;
        Routine routine;
        double resume_time = 0.0;
        double resume_real_time = 0.0;
        std::uint64_t frame_added; // frame it last ran in; it never runs twice in one frame
        bool stopped = false;
    };
    void run_calls(const Time& time);
    void run_routines(const Time& time);
    // Runs the routine up to its next wait and records when it wants to go on.
    void step(Running& entry, const Time& time);
    Log& log();

    std::vector<Call> calls_;
    std::vector<Running> routines_;
    std::vector<Running*> in_flight_; // routines running right now, innermost last
    Log* log_ = nullptr;              // not owned
    Log own_log_;                     // standard error, while no world set one
};

} // namespace eng
