/*
 * Checks UTF-8 one sequence at a time by decoding each to its code point. The header's fast scan
 * passes in the start of the block holding a non-ASCII byte, so the loop here may first step over
 * plain ASCII, then advances by each sequence's length until the end or the first zero.
 */
#include "engine/nrbf/Utf8.h"

namespace eng::nrbf {

namespace {
bool is_continuation(std::uint8_t byte) {
    return (byte & 0xC0u) == 0x80u;
}
} // namespace

std::size_t utf8_sequence_length(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return 0;
    }
    const std::uint8_t lead = bytes[0];
    if (lead < 0x80u) {
        return 1;
    }
    std::size_t length = 0;
    std::uint32_t low = 0; // smallest code point this length may carry (rejects overlong forms)
    std::uint32_t code = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2, low = 0x80u, code = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3, low = 0x800u, code = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4, low = 0x10000u, code = lead & 0x07u;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to bytes[length - 1].
    if (bytes.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!is_continuation(bytes[i])) {
            return 0;
        }
        // E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (bytes[i] & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800u && code <= 0xDFFFu;
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused.
    if (code < low || surrogate || code > 0x10FFFFu) {
        return 0;
    }
    return length;
}

bool is_valid_utf8_from(std::span<const std::uint8_t> bytes, std::size_t at) {
    while (at < bytes.size()) {
        if (bytes[at] < 0x80u) {
            ++at;
            continue;
        }
        const std::size_t length = utf8_sequence_length(bytes.subspan(at));
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

} // namespace eng::nrbf
