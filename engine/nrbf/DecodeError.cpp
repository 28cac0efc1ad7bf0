/*
 * Builds the message from record kind, offset and detail, and keeps the first two as fields too.
 */
#include "engine/nrbf/DecodeError.h"

namespace eng::nrbf {

namespace {
std::string describe(RecordType kind, std::size_t offset, std::string_view detail) {
    std::string text = record_type_name(kind);
    text += " at offset ";
    text += std::to_string(offset);
    text += ": ";
    text += detail;
    return text;
}
} // namespace

// The text is composed in the initialiser because std::runtime_error takes its message only at
// construction.
DecodeError::DecodeError(RecordType kind, std::size_t offset, std::string_view detail)
    : std::runtime_error(describe(kind, offset, detail)), kind_(kind), offset_(offset) {}

} // namespace eng::nrbf
