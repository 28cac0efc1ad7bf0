#pragma once
#include "engine/app/JavaHost.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

// A host for tests: records every call (also those it then fails) and answers from a
// script. A method without a script answers "".
class RecordingJavaHost final : public JavaHost {
public:
    struct Call {
        std::string method;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    std::string call(const std::string& method, const std::vector<std::string>& args) override;

    // Every later call of `method` returns `result`.
    void reply(const std::string& method, std::string result);
    // Every later call of `method` throws JavaException with `message`: the host's
    // method itself failed.
    void fail(const std::string& method, std::string message);
    // Every later call of `method` throws JavaException as a host without that method
    // does ("NoSuchMethodError: <method>").
    void refuse(const std::string& method);

    const std::vector<Call>& calls() const { return calls_; }
    // How many calls named `method` were made.
    std::size_t count(const std::string& method) const;

private:
    struct Script {
        bool throws = false;
        std::string text; // the result, or the exception's message
    };
    std::vector<Call> calls_;
    std::map<std::string, Script> scripts_;
};

} // namespace eng
