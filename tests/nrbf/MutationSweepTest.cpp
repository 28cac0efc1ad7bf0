/*
 * Damages valid encoded files and checks that the codecs either decode the result or throw
 * DecodeError: sweep cuts the stream at every length short of the whole, which must throw, then
 * overwrites one byte at a time, where either outcome passes.
 */
#include "engine/nrbf/DecodeError.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PromoDataCodec.h"
#include "tests/nrbf/SaveFixtures.h"

#include <gtest/gtest.h>

#include <span>

namespace {

// Decoded or rejected with DecodeError: anything else (a crash, another exception, a
// sanitizer report in the sanitizer build) fails the sweep.
template <class Codec> void decide(std::span<const std::uint8_t> bytes) {
    try {
        Codec::Decode(bytes);
    } catch (const eng::nrbf::DecodeError&) {
    }
}

template <class Codec> void sweep(const std::vector<std::uint8_t>& valid) {
    for (std::size_t length = 0; length < valid.size(); ++length) {
        EXPECT_THROW(Codec::Decode(std::span(valid).first(length)), eng::nrbf::DecodeError)
            << "prefix of " << length << " bytes";
    }
    std::vector<std::uint8_t> bytes = valid;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The sum is an int, so a byte of 0xFF gives 256, which the cast below wraps to 0x00.
        for (const auto mutate : {0x00, 0xFF, valid[i] + 1}) {
            bytes[i] = static_cast<std::uint8_t>(mutate);
            decide<Codec>(bytes);
        }
        // Restoring the byte keeps each trial at most one byte away from the valid file.
        bytes[i] = valid[i];
    }
}

} // namespace

TEST(MutationSweep, EveryPrefixAndByteOfASaveFileIsDecidedCleanly) {
    sweep<PlayerDataCodec>(PlayerDataCodec::Encode(fixtures::fresh_record()));
}

TEST(MutationSweep, EveryPrefixAndByteOfAPromotionFileIsDecidedCleanly) {
    sweep<PromoDataCodec>(PromoDataCodec::Encode(fixtures::promo_list()));
}
