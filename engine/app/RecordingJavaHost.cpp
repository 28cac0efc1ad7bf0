/*
 * Records host calls and answers them from a table of scripted results and failures. reply() and
 * fail() overwrite the same entry for a method, so the latest one decides what later calls get;
 * refuse() is a fail() with a fixed form of message.
 */
#include "engine/app/RecordingJavaHost.h"

#include "engine/app/JavaException.h"

#include <algorithm>
#include <utility>

namespace eng {

std::string RecordingJavaHost::call(const std::string& method,
                                    const std::vector<std::string>& args) {
    // Has to come before the throw below, or count() would miss the calls that fail.
    calls_.push_back({method, args});
    auto it = scripts_.find(method);
    if (it == scripts_.end()) {
        return {};
    }
    if (it->second.throws) {
        throw JavaException(it->second.text);
    }
    return it->second.text;
}

void RecordingJavaHost::reply(const std::string& method, std::string result) {
    scripts_[method] = {false, std::move(result)};
}

void RecordingJavaHost::fail(const std::string& method, std::string message) {
    scripts_[method] = {true, std::move(message)};
}

void RecordingJavaHost::refuse(const std::string& method) {
    fail(method, "NoSuchMethodError: " + method);
}

std::size_t RecordingJavaHost::count(const std::string& method) const {
    return static_cast<std::size_t>(std::count_if(
        calls_.begin(), calls_.end(), [&method](const Call& c) { return c.method == method; }));
}

} // namespace eng
