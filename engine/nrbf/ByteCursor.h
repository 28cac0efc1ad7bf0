#pragma once
#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace eng::nrbf {

// Little-endian loads from a pointer the caller has bounds-checked. The shifts compile to
// one plain load on little-endian machines and stay correct on the others.
inline std::uint32_t load_le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint64_t load_le64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(load_le32(p)) | static_cast<std::uint64_t>(load_le32(p + 4))
                                                          << 32;
}

// A bounds-checked little-endian reader over the input. Every read checks the remaining
// bytes first and throws DecodeError naming the record being read, so no caller ever
// touches memory past the end or allocates from a length it has not checked. The checks
// are inline and the failures out of line, since every record goes through here.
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

    std::uint8_t u8() {
        need(1);
        return bytes_[at_++];
    }
    std::uint32_t u32() {
        need(4);
        const std::uint32_t value = load_le32(bytes_.data() + at_);
        at_ += 4;
        return value;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint64_t u64() {
        need(8);
        const std::uint64_t value = load_le64(bytes_.data() + at_);
        at_ += 8;
        return value;
    }
    std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
    std::span<const std::uint8_t> take(std::size_t count) {
        need(count);
        const auto out = bytes_.subspan(at_, count);
        at_ += count;
        return out;
    }

    // A 7-bit length-prefixed UTF-8 string, checked and returned as a view of the input.
    std::string_view string() {
        // Nearly every string is shorter than 128 bytes: a one-byte prefix.
        if (at_ < bytes_.size() && bytes_[at_] < 0x80u) {
            const std::size_t length = bytes_[at_];
            if (length < remaining()) {
                const std::uint8_t* text = bytes_.data() + at_ + 1;
                if (is_valid_utf8({text, length})) {
                    at_ += 1 + length;
                    return {reinterpret_cast<const char*>(text), length};
                }
            }
        }
        return string_slow();
    }

    // A string this cursor's input is already known to hold at the cursor (a member name
    // checked when its class record was read): bounds-checked, not validated again.
    // Inline: the mapping walks member names through here.
    std::string_view checked_string() {
        std::size_t length = 0;
        if (at_ < bytes_.size() && bytes_[at_] < 0x80u) {
            length = bytes_[at_++];
        } else {
            length = length_prefix(at_);
        }
        const auto text = take(length);
        return {reinterpret_cast<const char*>(text.data()), text.size()};
    }

private:
    void need(std::size_t count) const {
        if (count > remaining()) [[unlikely]] {
            fail_short(count);
        }
    }
    [[noreturn]] void fail_short(std::size_t count) const;
    std::uint32_t length_prefix(std::size_t start);
    std::string_view string_slow();

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    RecordType record_ = RecordType::SerializationHeader;
};

} // namespace eng::nrbf
