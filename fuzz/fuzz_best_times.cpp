// Feeds arbitrary text to the best-times reader: it must never fail, every time it keeps
// must be in range and in order, and writing the table out must read back the same.
#include "game/progress/BestTimes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const BestTimes::Parsed parsed = BestTimes::Parse(text);
    if (!parsed.times) {
        return 0;
    }
    for (int level = 1; level <= 999; ++level) {
        const auto& entries = parsed.times->Of(level);
        if (entries.size() > BestTimes::Kept) {
            std::abort();
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!(entries[i].seconds > 0.0) ||
                (i > 0 && entries[i].seconds < entries[i - 1].seconds)) {
                std::abort();
            }
        }
    }
    const BestTimes::Parsed again = BestTimes::Parse(parsed.times->Text());
    if (!again.times || !(*again.times == *parsed.times)) {
        std::abort();
    }
    return 0;
}
