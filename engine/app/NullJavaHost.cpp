/*
 * Fails every host call with a JavaException that names the method; the arguments are ignored.
 */
#include "engine/app/NullJavaHost.h"

#include "engine/app/JavaException.h"

namespace eng {

std::string NullJavaHost::call(const std::string& method,
                               const std::vector<std::string>& /*args*/) {
    throw JavaException("no host attached: cannot call \"" + method + "\"");
}

} // namespace eng
