// Feeds arbitrary bytes to both file decoders: each must decode or throw DecodeError.
#include "engine/nrbf/DecodeError.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PromoDataCodec.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        PlayerDataCodec::Decode(bytes);
    } catch (const eng::nrbf::DecodeError&) {
    }
    try {
        PromoDataCodec::Decode(bytes);
    } catch (const eng::nrbf::DecodeError&) {
    }
    return 0;
}
