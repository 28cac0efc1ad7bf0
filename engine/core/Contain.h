#pragma once
#include "engine/core/Log.h"

#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

// The one way the engine calls game code: lifecycle hooks, trigger callbacks, delayed
// calls, interface and focus handlers, host messages, scene builders. Whatever the callback
// throws (a std::exception or anything else) ends that callback only: it is written to the
// log as "<where> failed: <reason>" and the engine goes on with the rest of its frame, so
// one faulty handler never takes the game down or keeps the others from hearing.
//
// `where` names the callback for the log line; it is built only when the call fails, so it
// may be a callable returning the text when building it costs work (hooks run every frame):
//
//   contain(log, [&] { return "update on \"" + object.name + "\""; }, [&] { c.update(); });
//
// Returns false when the callback threw.
template <class Where, class Fn> bool contain(Log& log, Where&& where, Fn&& fn);

// The reason an exception gives: its what(), or a note that it was no std::exception.
std::string exception_text(const std::exception_ptr& error);

// Logs a callback's failure as contain() does; for failures caught elsewhere (a routine's
// promise keeps its exception).
void report_failure(Log& log, std::string_view where, const std::exception_ptr& error);

template <class Where, class Fn> bool contain(Log& log, Where&& where, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if constexpr (std::invocable<Where&>) {
            report_failure(log, std::string(where()), error);
        } else {
            report_failure(log, std::string_view(where), error);
        }
        return false;
    }
}

} // namespace eng
