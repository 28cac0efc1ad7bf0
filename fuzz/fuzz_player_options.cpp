// Feeds arbitrary text to the player's options reader: it must never fail, and writing what
// it accepts must read back the same.
#include "game/progress/PlayerOptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PlayerOptions::Parsed parsed =
        PlayerOptions::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.options) {
        return 0;
    }
    const PlayerOptions::Parsed again = PlayerOptions::Parse(parsed.options->Text());
    if (!again.options || !(*again.options == *parsed.options)) {
        std::abort();
    }
    return 0;
}
