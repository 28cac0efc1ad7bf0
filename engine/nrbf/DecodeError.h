#pragma once
#include "engine/nrbf/RecordType.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng::nrbf {

// A stream that cannot be decoded. what() reads
// "ClassWithMembersAndTypes at offset 123: duplicate object id 5": the kind of record being
// read and the offset of the byte where the fault was found.
class DecodeError : public std::runtime_error {
public:
    DecodeError(RecordType kind, std::size_t offset, std::string_view detail);

    RecordType kind() const noexcept { return kind_; }
    std::size_t offset() const noexcept { return offset_; }

private:
    RecordType kind_;
    std::size_t offset_;
};

} // namespace eng::nrbf
