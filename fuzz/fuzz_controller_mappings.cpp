// Feeds arbitrary text to the gamecontrollerdb.txt line checker: it must never fail, every
// line it passes on to SDL must check good again, and it passes on nothing longer than a
// line may be.
#include "engine/input/ControllerMappings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = eng::ControllerMappings::Parse(text, "gamecontrollerdb.txt", "Linux");
    for (const std::string& mapping : parsed.mappings) {
        if (mapping.size() > eng::ControllerMappings::MaxLineBytes ||
            !eng::ControllerMappings::CheckLine(mapping).empty() ||
            mapping.find('\n') != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
