// The bicycle tuning file reader, fed anything: it must refuse or accept, never crash.
#include "packages/bicycle/BicycleTuning.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pkg::BicycleTuning tuning;
    std::string error;
    pkg::BicycleTuning::load_text(std::string(reinterpret_cast<const char*>(data), size), tuning,
                                  error);
    return 0;
}
