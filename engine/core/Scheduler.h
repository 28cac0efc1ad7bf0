#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Component;
class Time;

// Delayed calls and timed routines of one world. Each belongs to a component through a
// handle: when the component is gone the entry is dropped, never called.
class Scheduler {
public:
    void add_call(Handle<Component> owner, std::string key, std::function<void()> call,
                  double due_time, float repeat_interval, std::uint64_t frame);
    void cancel_calls(ObjectId owner, const std::string& key);
    void cancel_all_calls(ObjectId owner);
    bool has_call(ObjectId owner, const std::string& key) const;

    void add_routine(Handle<Component> owner, Routine routine);
    void stop_routines(ObjectId owner);

    // Frame loop only: run every call whose time has come (a call made this frame waits
    // for a following one), then resume every routine whose wait is over.
    void run_due(const Time& time);

    std::size_t pending_calls() const { return calls_.size(); }
    std::size_t running_routines() const { return routines_.size(); }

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
        std::uint64_t frame_added;
        bool stopped = false;
    };
    void run_calls(const Time& time);
    void run_routines(const Time& time);

    std::vector<Call> calls_;
    std::vector<Running> routines_;
};

} // namespace eng
