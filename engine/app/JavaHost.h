#pragma once
#include <string>
#include <vector>

namespace eng {

// The host application the game is embedded in, as its Java layer presents it: methods
// of the host's current activity, called by name with text arguments. Every call may
// throw JavaException; callers that must not fail catch it.
class JavaHost {
public:
    virtual ~JavaHost() = default;
    // Calls `method` with `args` on the host's current activity; returns its text
    // result (empty for a method that returns nothing).
    virtual std::string call(const std::string& method, const std::vector<std::string>& args) = 0;
};

} // namespace eng
