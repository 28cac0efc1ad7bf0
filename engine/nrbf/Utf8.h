#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace eng::nrbf {

// Length of the well-formed UTF-8 sequence at the start of `bytes` (1 to 4), or 0 when it
// is cut, overlong, a surrogate, above U+10FFFF or not a lead byte.
std::size_t utf8_sequence_length(std::span<const std::uint8_t> bytes);

// The check from the first non-ASCII byte on.
bool is_valid_utf8_from(std::span<const std::uint8_t> bytes, std::size_t at);

// Names, links and class names are ASCII: they are checked eight bytes at a time, and the
// full decoder only runs from the first byte with its top bit set.
inline bool is_valid_utf8(std::span<const std::uint8_t> bytes) {
    constexpr std::uint64_t high_bits = 0x8080808080808080ull;
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    // Class names run to a hundred bytes and more: sixteen bytes a step while they last.
    for (; at + 16 <= size; at += 16) {
        std::uint64_t low;
        std::uint64_t high;
        std::memcpy(&low, data + at, sizeof low);
        std::memcpy(&high, data + at + 8, sizeof high);
        if (((low | high) & high_bits) != 0) {
            return is_valid_utf8_from(bytes, at);
        }
    }
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + at, sizeof word);
        if ((word & high_bits) != 0) {
            return is_valid_utf8_from(bytes, at);
        }
    }
    for (; at < size; ++at) {
        if (data[at] >= 0x80u) {
            return is_valid_utf8_from(bytes, at);
        }
    }
    return true;
}

} // namespace eng::nrbf
