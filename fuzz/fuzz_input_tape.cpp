// Feeds arbitrary text to the input recording reader (--replay FILE): it must never
// fail, and a tape it accepts must write out and read back the same.
#include "engine/platform/InputTape.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::InputTape::Parsed parsed = eng::InputTape::parse(text);
    if (parsed.ok) {
        const eng::InputTape::Parsed again = eng::InputTape::parse(parsed.tape.format());
        if (!again.ok || !(again.tape == parsed.tape)) {
            std::abort();
        }
    }
    return 0;
}
