/*
 * Decodes one primitive value at the cursor into a Value: Char and Decimal are checked and kept as
 * text, while the fixed-size types are assembled into 64 bits. Bad text ends in fail_at with the
 * offset where the value began.
 */
#include "engine/nrbf/Primitive.h"

#include "engine/nrbf/Utf8.h"

namespace eng::nrbf {

namespace {

// Decimals travel as invariant text: an optional sign, digits, an optional fraction.
bool is_decimal_text(std::string_view text) {
    constexpr std::size_t longest = 64; // 29 digits, a sign and a point need far less
    std::size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // The digit count turns away empty text, a lone sign and a lone point, while "5." and "-.5"
    // pass.
    return digits > 0 && text.size() <= longest;
}

std::uint64_t sign_extend(std::uint64_t raw, std::size_t bytes) {
    // Moves the value's sign bit up to bit 63 so the signed right shift copies it back down: for
    // two bytes, 0xFFFE shifts by 48 each way and becomes -2.
    const unsigned shift = static_cast<unsigned>(64 - 8 * bytes); // bytes is 1, 2, 4 or 8
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(raw << shift) >> shift);
}

} // namespace

Value read_primitive(ByteCursor& in, PrimitiveType type) {
    Value value;
    value.kind = Value::Kind::Primitive;
    value.type = type;
    // Taken before any read, since in.string() moves the cursor past the text that an error must
    // point to.
    const std::size_t at = in.offset();
    if (type == PrimitiveType::Char) {
        const std::size_t length = utf8_sequence_length(in.bytes().subspan(at));
        if (length == 0) {
            in.fail_at(at, "Char is not one valid UTF-8 character");
        }
        const auto bytes = in.take(length);
        value.text = {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
        return value;
    }
    if (type == PrimitiveType::Decimal) {
        value.text = in.string();
        if (!is_decimal_text(value.text)) {
            in.fail_at(at, "Decimal text is not a number");
        }
        return value;
    }
    const std::size_t size = primitive_size(type);
    std::uint64_t raw = 0;
    const auto bytes = in.take(size);
    for (std::size_t i = 0; i < size; ++i) {
        // The lowest byte comes first, so 34 12 gives 0x1234 on any host.
        raw |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    const bool is_signed = type == PrimitiveType::SByte || type == PrimitiveType::Int16 ||
                           type == PrimitiveType::Int32 || type == PrimitiveType::Int64 ||
                           type == PrimitiveType::TimeSpan || type == PrimitiveType::DateTime;
    // A byte FF becomes -1 as SByte, but stays 255 for a type not listed above.
    value.bits = is_signed ? sign_extend(raw, size) : raw;
    return value;
}

} // namespace eng::nrbf
