#include "engine/nrbf/ByteCursor.h"

#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Utf8.h"

#include <string>

namespace eng::nrbf {

void ByteCursor::fail_at(std::size_t offset, std::string_view detail) const {
    throw DecodeError(record_, offset, detail);
}

void ByteCursor::need(std::size_t count) const {
    if (count > remaining()) {
        fail("stream ends inside the record (" + std::to_string(count) + " bytes needed, " +
             std::to_string(remaining()) + " left)");
    }
}

std::uint64_t ByteCursor::little_endian(std::size_t count) {
    need(count);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
    }
    at_ += count;
    return value;
}

std::uint8_t ByteCursor::u8() {
    return static_cast<std::uint8_t>(little_endian(1));
}
std::uint32_t ByteCursor::u32() {
    return static_cast<std::uint32_t>(little_endian(4));
}
std::int32_t ByteCursor::i32() {
    return static_cast<std::int32_t>(u32());
}
std::uint64_t ByteCursor::u64() {
    return little_endian(8);
}
std::int64_t ByteCursor::i64() {
    return static_cast<std::int64_t>(u64());
}

std::span<const std::uint8_t> ByteCursor::take(std::size_t count) {
    need(count);
    const auto out = bytes_.subspan(at_, count);
    at_ += count;
    return out;
}

std::string_view ByteCursor::string() {
    const std::size_t start = at_;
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
        length |= static_cast<std::uint32_t>(byte & 0x7Fu) << (7 * i);
        if ((byte & 0x80u) == 0) {
            break;
        }
    }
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
