#pragma once
#include "engine/nrbf/RecordType.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace eng::nrbf {

// A bounds-checked little-endian reader over the input. Every read checks the remaining
// bytes first and throws DecodeError naming the record being read, so no caller ever
// touches memory past the end or allocates from a length it has not checked.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return at_; }
    std::size_t remaining() const { return bytes_.size() - at_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }
    void seek(std::size_t offset) { at_ = offset; }

    // The record whose bytes are being read; named in every error.
    void set_record(RecordType kind) { record_ = kind; }
    RecordType record() const { return record_; }
    [[noreturn]] void fail(std::string_view detail) const { fail_at(at_, detail); }
    [[noreturn]] void fail_at(std::size_t offset, std::string_view detail) const;

    std::uint8_t u8();
    std::int32_t i32();
    std::uint32_t u32();
    std::int64_t i64();
    std::uint64_t u64();
    std::span<const std::uint8_t> take(std::size_t count);
    // A 7-bit length-prefixed UTF-8 string, checked and returned as a view of the input.
    std::string_view string();

private:
    void need(std::size_t count) const;
    std::uint64_t little_endian(std::size_t count);

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    RecordType record_ = RecordType::SerializationHeader;
};

} // namespace eng::nrbf
