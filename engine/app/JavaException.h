#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// Raised by a JavaHost call that failed on the host's side: no such class, field or
// method, or an exception thrown inside the host's method.
class JavaException : public std::runtime_error {
public:
    explicit JavaException(const std::string& what) : std::runtime_error(what) {}
};

} // namespace eng
