#pragma once
#include "engine/nrbf/ByteCursor.h"
#include "engine/nrbf/Graph.h"
#include "engine/nrbf/ValueStore.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eng::nrbf {

// Decodes a whole stream into a Graph, or throws DecodeError.
//
// The parse is iterative: an object written inline inside another pushes a frame on an
// explicit stack, so nesting depth costs heap, never the call stack. Every count and
// length is checked against the bytes left before it is used, and nothing is reserved
// from a declared count. References may point forward; they are checked once the
// MessageEnd is reached: each must name an object of the kind its member type demands.
// The stream ends at its MessageEnd; bytes after it are not looked at (the graph counts
// them), the way other readers of the format treat them, so a stray byte appended to a
// whole file does not cost what the file holds.
class Reader {
public:
    static Graph read(std::span<const std::uint8_t> bytes);

private:
    // An object whose values are being read.
    struct Frame {
        std::uint32_t object = 0;    // index into the graph's objects
        std::uint32_t remaining = 0; // members or array slots still to read
        std::uint32_t types = 0;     // next BinaryType byte; 0 when values are records
        std::uint32_t infos = 0;     // next additional type information
        RecordType record = RecordType::ClassWithId;
        Expect element = Expect::Any; // what each element of an array may be
        bool array = false;
        bool last_was_null = false; // lets consecutive null slots share one run
    };

    explicit Reader(std::span<const std::uint8_t> bytes);

    void read_header();
    void read_records();
    void check_end();
    void drain();
    void read_member(std::size_t frame);
    bool read_fixed_members(Frame& frame);
    void read_value_record(Expect expect, std::size_t frame);

    RecordType read_record_type();
    void read_library(std::size_t at);
    void read_object(RecordType type, std::size_t at);
    void read_class_with_id();
    void read_class(RecordType type, std::size_t at);
    void read_member_names(std::int32_t count);
    void check_member_names();
    void check_names_so_far();
    void read_string(std::size_t at);
    void read_array(RecordType type, std::size_t at);
    void read_primitive_elements(const ArrayHeader& header);

    [[noreturn]] void fail_duplicate(std::uint64_t note);
    void settle_ids();
    std::uint32_t define(std::int32_t id, std::size_t id_at, std::uint32_t where);
    void grow_objects();
    void require_library(std::int32_t library_id, std::size_t at);
    void push_frame(Frame frame);

    Graph graph_;
    ByteCursor in_;
    std::vector<Frame> frames_;
    // The member names of the class record being read, reused from class to class.
    struct NameSpan {
        std::uint32_t record = 0; // the length prefix, where an error points
        std::uint32_t begin = 0;
        std::uint32_t size = 0;
    };
    std::vector<NameSpan> names_;
    std::uint64_t input_name_key(const NameSpan& name) const;
    // The offset of every MemberReference record, with its Expect in the top bits (offsets
    // stay below 2^29), for the check at the end.
    static constexpr unsigned reference_expect_shift = 30;
    std::vector<std::uint32_t> references_;
    std::int32_t known_library_ = 0; // the last id require_library found to be a library
};

} // namespace eng::nrbf
