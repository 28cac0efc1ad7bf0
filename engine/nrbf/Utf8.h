#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace eng::nrbf {

// Length of the well-formed UTF-8 sequence at the start of `bytes` (1 to 4), or 0 when it
// is cut, overlong, a surrogate, above U+10FFFF or not a lead byte.
std::size_t utf8_sequence_length(std::span<const std::uint8_t> bytes);
bool is_valid_utf8(std::span<const std::uint8_t> bytes);

} // namespace eng::nrbf
