#pragma once
#include "engine/app/JavaHost.h"

namespace eng {

// The host when the game runs on its own (desktop, headless): there is nobody to call,
// so every call throws JavaException, exactly as a host lacking the method would.
class NullJavaHost final : public JavaHost {
public:
    std::string call(const std::string& method, const std::vector<std::string>& args) override;
};

} // namespace eng
