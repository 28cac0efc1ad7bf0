// The level file reader on arbitrary bytes: it must refuse what it cannot use with
// problems, never crash, hang or read out of bounds. Seeded with the shipped level files and
// the test level with opponents.
#include "game/race/LevelFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelFile::Result result = LevelFile::Parse(text, "fuzz.toml");
    // A refused file always says why, and a good one has nothing to say.
    if (result.ok() != result.problems.empty()) {
        __builtin_trap();
    }
    return 0;
}
