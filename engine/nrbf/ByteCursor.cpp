/*
 * Holds the reader's error exits and the full string path, which string() falls back to whenever
 * its one-byte-prefix shortcut does not apply.
 */
#include "engine/nrbf/ByteCursor.h"

#include "engine/nrbf/DecodeError.h"

#include <string>

namespace eng::nrbf {

void ByteCursor::fail_at(std::size_t offset, std::string_view detail) const {
    throw DecodeError(record_, offset, detail);
}

void ByteCursor::fail_short(std::size_t count) const {
    fail("stream ends inside the record (" + std::to_string(count) + " bytes needed, " +
         std::to_string(remaining()) + " left)");
}

std::uint32_t ByteCursor::length_prefix(std::size_t start) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        if (i == 5) {
            fail_at(start, "string length prefix longer than 5 bytes");
        }
        const std::uint8_t byte = u8();
        // The fifth byte may only carry the top 3 bits of a 31-bit length.
        if (i == 4 && byte > 0x07u) {
            fail_at(start, "string length above 2^31-1");
        }
        // Seven bits per byte, lowest group first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        length |= static_cast<std::uint32_t>(byte & 0x7Fu) << (7 * i);
        if ((byte & 0x80u) == 0) {
            return length;
        }
    }
}

// string() leaves the cursor on the prefix when it gives up, so decoding starts over from there.
std::string_view ByteCursor::string_slow() {
    const std::size_t start = at_;
    const std::uint32_t length = length_prefix(start);
    // Tested ahead of take(), whose own error would point after the prefix instead of at the
    // string's start.
    if (length > remaining()) {
        fail_at(start, "string of " + std::to_string(length) + " bytes runs past the end");
    }
    const auto text = take(length);
    if (!is_valid_utf8(text)) {
        fail_at(start, "string is not valid UTF-8");
    }
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

} // namespace eng::nrbf
