// Feeds arbitrary text to the window settings reader: it must never fail, every value it
// keeps must be in range, and writing the result out must read back the same; so must
// other settings merged into the player's text, with the rest of the text kept.
#include "engine/platform/WindowSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using eng::WindowSettings;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const WindowSettings parsed = WindowSettings::parse(text).settings;
    if (parsed.width < WindowSettings::min_width || parsed.width > WindowSettings::max_side ||
        parsed.height < WindowSettings::min_height || parsed.height > WindowSettings::max_side) {
        std::abort();
    }
    const WindowSettings::Parsed again = WindowSettings::parse(parsed.format());
    if (!again.problems.empty() || !(again.settings == parsed)) {
        std::abort();
    }
    WindowSettings changed;
    changed.width = 1024;
    changed.fullscreen = !parsed.fullscreen;
    changed.msaa = 4;
    const std::string merged = changed.merge_into(text);
    if (!(WindowSettings::parse(merged).settings == changed) ||
        merged.size() > 3 * text.size() + changed.format().size()) {
        std::abort();
    }
    return 0;
}
