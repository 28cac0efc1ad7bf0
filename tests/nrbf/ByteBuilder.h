/*
 * Appends primitive values and whole NRBF records to one growing byte vector. Each method returns
 * the builder, so a record is a chain of calls in file order, and the larger helpers are built
 * from u8, i32 and str. Nothing validates the result, so tests can write broken streams as easily
 * as valid ones.
 */
#pragma once
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Writes test streams byte by byte, independently of the writer under test.
class ByteBuilder {
public:
    ByteBuilder& u8(unsigned value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    ByteBuilder& raw(std::initializer_list<unsigned> values) {
        for (unsigned v : values) {
            u8(v);
        }
        return *this;
    }
    // Takes 64 bits so callers can pass signed and unsigned literals alike; the cast wraps modulo
    // 2^32, so -1 becomes four 0xFF bytes, low byte first.
    ByteBuilder& i32(std::int64_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            u8((bits >> (8 * i)) & 0xFFu);
        }
        return *this;
    }
    ByteBuilder& f32(float value) { return i32(std::bit_cast<std::uint32_t>(value)); }
    ByteBuilder& str(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // Seven bits per byte, low group first, high bit set while more follow: 128 gives 0x80
        // 0x01. The loop runs once even for empty text, which needs its single zero byte.
        do {
            const unsigned low = length & 0x7Fu;
            length >>= 7;
            u8(length != 0 ? (low | 0x80u) : low);
        } while (length != 0);
        for (char c : text) {
            u8(static_cast<unsigned char>(c));
        }
        return *this;
    }
    ByteBuilder& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    ByteBuilder& library(std::int32_t id, std::string_view name = "Lib") {
        return u8(12).i32(id).str(name);
    }
    ByteBuilder& string_object(std::int32_t id, std::string_view text) {
        return u8(6).i32(id).str(text);
    }
    ByteBuilder& reference(std::int32_t id) { return u8(9).i32(id); }
    ByteBuilder& null() { return u8(10); }
    ByteBuilder& end() { return u8(11); }
    // An untyped ClassWithMembers (record 3) header with the given member names.
    ByteBuilder& untyped_class(std::int32_t id, std::string_view name,
                               std::initializer_list<std::string_view> members,
                               std::int32_t library = 2) {
        u8(3).i32(id).str(name).i32(static_cast<std::int32_t>(members.size()));
        for (auto m : members) {
            str(m);
        }
        return i32(library);
    }

    std::vector<std::uint8_t> bytes;
};
