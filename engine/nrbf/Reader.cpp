#include "engine/nrbf/Reader.h"

#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Primitive.h"
#include "engine/nrbf/TypeInfo.h"
#include "engine/nrbf/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

namespace eng::nrbf {

namespace {

constexpr std::size_t header_size = 17;

bool is_class_record(RecordType t) {
    return t >= RecordType::ClassWithId && t <= RecordType::ClassWithMembersAndTypes;
}
bool is_array_record(RecordType t) {
    return t == RecordType::BinaryArray || t == RecordType::ArraySinglePrimitive ||
           t == RecordType::ArraySingleObject || t == RecordType::ArraySingleString;
}
bool is_object_record(RecordType t) {
    return is_class_record(t) || is_array_record(t) || t == RecordType::BinaryObjectString;
}

bool fits(RecordType t, Expect expect) {
    switch (expect) {
    case Expect::Any:
        return is_object_record(t);
    case Expect::String:
        return t == RecordType::BinaryObjectString;
    case Expect::Class:
        return is_class_record(t) || is_array_record(t);
    case Expect::Array:
        return is_array_record(t);
    }
    return false;
}

bool fits(ObjectKind kind, Expect expect) {
    switch (expect) {
    case Expect::Any:
        return kind != ObjectKind::Library;
    case Expect::String:
        return kind == ObjectKind::String;
    case Expect::Class:
        return kind == ObjectKind::Class || kind == ObjectKind::PrimitiveArray ||
               kind == ObjectKind::ObjectArray;
    case Expect::Array:
        return kind == ObjectKind::PrimitiveArray || kind == ObjectKind::ObjectArray;
    }
    return false;
}

const char* expect_name(Expect expect) {
    switch (expect) {
    case Expect::String:
        return "a string";
    case Expect::Class:
        return "a class object or array";
    case Expect::Array:
        return "an array";
    case Expect::Any:
        break;
    }
    return "an object";
}

// What a value of a member or element declared as `type` may be.
Expect expect_for(BinaryType type) {
    switch (type) {
    case BinaryType::String:
        return Expect::String;
    case BinaryType::SystemClass:
    case BinaryType::Class:
        return Expect::Class;
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray:
        return Expect::Array;
    case BinaryType::Primitive:
    case BinaryType::Object:
        break;
    }
    return Expect::Any;
}

std::uint32_t to_u32(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

// A member name's length and first bytes in one word: names that differ in either (nearly
// all pairs) are told apart by one compare, without touching the text.
std::uint64_t name_key(std::string_view name) {
    std::uint64_t key = static_cast<std::uint64_t>(name.size() & 0xFFu) << 56;
    const std::size_t head = name.size() < 7 ? name.size() : 7;
    for (std::size_t i = 0; i < head; ++i) {
        key |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(name[i])) << (8 * i);
    }
    return key;
}

} // namespace

// name_key of a name in the input, with one load when eight bytes are there to read.
std::uint64_t Reader::input_name_key(const NameSpan& name) const {
    const std::span<const std::uint8_t> input = graph_.input_;
    if (input.size() - name.begin < 8) {
        return name_key(graph_.input_text(name.begin, name.begin + name.size));
    }
    std::uint64_t word = load_le64(input.data() + name.begin);
    if (name.size < 7) { // below 7, so the shift is below 56
        word &= (std::uint64_t{1} << (8 * name.size)) - 1;
    } else {
        word &= 0x00FFFFFFFFFFFFFFull;
    }
    return word | static_cast<std::uint64_t>(name.size & 0xFFu) << 56;
}

// A save file's objects, frames and names fit in these first blocks, so decoding one does
// not grow them piece by piece. Fixed sizes, well inside the memory allowance; a larger
// stream grows them by doubling like any other.
Reader::Reader(std::span<const std::uint8_t> bytes) : graph_(bytes), in_(bytes) {
    graph_.objects_.reserve(32);
    graph_.classes_.reserve(8);
    graph_.values_.reserve(512);
    frames_.reserve(16);
    names_.reserve(32);
    references_.reserve(16);
}

Graph Reader::read(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    try {
        reader.read_header();
        reader.read_records();
    } catch (const DecodeError&) {
        // A duplicate id still queued in the id map comes earlier in the stream than
        // whatever stopped the decode, so it is the fault to report.
        reader.settle_ids();
        throw;
    }
    return std::move(reader.graph_);
}

namespace {

// What the id map keeps for each object to say where a duplicate was defined; never 0,
// since an id follows at least the header.
std::uint64_t id_note(std::size_t id_at, RecordType record) {
    return static_cast<std::uint64_t>(id_at) | static_cast<std::uint64_t>(record) << 32;
}

} // namespace

void Reader::fail_duplicate(std::uint64_t note) {
    const std::size_t id_at = note & 0xFFFFFFFFu;
    const auto id = static_cast<std::int32_t>(load_le32(graph_.input_.data() + id_at));
    throw DecodeError(static_cast<RecordType>(note >> 32), id_at,
                      "duplicate object id " + std::to_string(id));
}

void Reader::settle_ids() {
    if (const std::uint64_t note = graph_.ids_.settle(graph_.objects_); note != 0) {
        fail_duplicate(note);
    }
}

void Reader::read_header() {
    in_.set_record(RecordType::SerializationHeader);
    if (in_.remaining() < header_size) {
        in_.fail("stream is shorter than a SerializationHeader");
    }
    if (in_.remaining() > ObjectRecord::place_mask) {
        in_.fail("stream is larger than 512 MiB");
    }
    if (in_.u8() != 0) {
        in_.fail_at(0, "stream does not start with a SerializationHeader");
    }
    const std::size_t root_at = in_.offset();
    graph_.root_id_ = in_.i32();
    in_.i32(); // the header id is never used
    const std::int32_t major = in_.i32();
    const std::int32_t minor = in_.i32();
    if (major != 1 || minor != 0) {
        in_.fail_at(9, "version " + std::to_string(major) + "." + std::to_string(minor) +
                           " is not 1.0");
    }
    if (graph_.root_id_ == 0) {
        in_.fail_at(root_at, "root id 0");
    }
}

RecordType Reader::read_record_type() {
    const std::size_t at = in_.offset();
    const std::uint8_t tag = in_.u8();
    const auto type = static_cast<RecordType>(tag);
    in_.set_record(type);
    if (tag == 21 || tag == 22) {
        in_.fail_at(at, "remote method calls are not object data");
    }
    if (tag > 17) {
        in_.fail_at(at, "unknown record type " + std::to_string(tag));
    }
    return type;
}

void Reader::read_records() {
    for (;;) {
        const std::size_t at = in_.offset();
        const RecordType type = read_record_type();
        if (type == RecordType::MessageEnd) {
            check_end();
            return;
        }
        if (type == RecordType::BinaryLibrary) {
            read_library(at);
        } else if (is_object_record(type)) {
            read_object(type, at);
            drain();
        } else {
            in_.fail_at(at, "record is not allowed outside an object");
        }
    }
}

void Reader::check_end() {
    graph_.trailing_bytes_ = in_.remaining();
    settle_ids();
    if (!graph_.find(graph_.root_id_)) {
        throw DecodeError(RecordType::SerializationHeader, 1,
                          "root object " + std::to_string(graph_.root_id_) +
                              " is not in the stream");
    }
    // Each MemberReference record is listed as it is read; its id is read again from the
    // stream here, so the list keeps four bytes a reference.
    for (const std::uint32_t entry : references_) {
        const std::uint32_t at = entry & ObjectRecord::place_mask;
        const auto expect = static_cast<Expect>(entry >> reference_expect_shift);
        const auto id = static_cast<std::int32_t>(load_le32(graph_.input_.data() + at + 1));
        const auto index = graph_.ids_.find(id, graph_.objects_);
        if (!index) {
            throw DecodeError(RecordType::MemberReference, at,
                              "reference to undefined object " + std::to_string(id));
        }
        if (!fits(graph_.objects_[*index].kind(), expect)) {
            throw DecodeError(RecordType::MemberReference, at,
                              "object " + std::to_string(id) + " is not " + expect_name(expect));
        }
    }
}

void Reader::push_frame(Frame frame) {
    graph_.objects_[frame.object].begin = to_u32(graph_.values_.size());
    frames_.push_back(frame);
}

// Reads values until every object opened so far is complete. An inline object pushes its
// own frame, which is finished before the outer object's next value.
void Reader::drain() {
    while (!frames_.empty()) {
        const std::size_t top = frames_.size() - 1;
        Frame& frame = frames_[top];
        if (frame.remaining == 0) {
            graph_.objects_[frame.object].end = to_u32(graph_.values_.size());
            frames_.pop_back();
            continue;
        }
        in_.set_record(frame.record);
        if (frame.array) {
            read_value_record(frame.element, top);
            continue;
        }
        if (frame.types != 0 && read_fixed_members(frame)) {
            continue; // the frame is done, or its next member is not a fixed-size primitive
        }
        read_member(top);
    }
}

// Reads the run of fixed-size primitive members at the frame's position in one loop, the
// frame's cursors kept in registers; true when it read any. Most members of a typed class
// are such values, and going round drain for each cost more than reading it.
//
// The run is measured first from the type bytes alone; when the input holds all of its
// values they are stored with one growth of the value store, which is then no larger
// than the bytes just read plus a tag each. A run cut short by the end of the input is
// read member by member, so the error names the member where the input ran out.
bool Reader::read_fixed_members(Frame& frame) {
    const std::uint8_t* input = graph_.input_.data();
    std::uint32_t types = frame.types;
    std::uint32_t infos = frame.infos;
    std::uint32_t remaining = frame.remaining;
    std::size_t run_bytes = 0;
    for (; remaining != 0 && static_cast<BinaryType>(input[types]) == BinaryType::Primitive;
         ++types, ++infos, --remaining) {
        const std::size_t size = primitive_size(static_cast<PrimitiveType>(input[infos]));
        if (size == 0) {
            break; // Char and Decimal are checked by read_primitive
        }
        run_bytes += size;
    }
    const std::uint32_t run = frame.remaining - remaining;
    if (run_bytes + 8 <= in_.remaining()) {
        // Eight bytes copied for every value, whatever its size, so the loop has no branch
        // on the type (the types of a class's members alternate, and each mispredicted);
        // the input has eight bytes to spare, and the store is grown by eight more than it
        // keeps, then cut back to the entries.
        const std::uint8_t* from = in_.take(run_bytes).data();
        const std::size_t kept = run + run_bytes;
        std::uint8_t* out = graph_.values_.extend_fixed(kept + 8);
        for (std::uint32_t i = 0; i < run; ++i) {
            const std::uint8_t primitive = input[frame.infos + i];
            const std::size_t size = primitive_size(static_cast<PrimitiveType>(primitive));
            out[0] = primitive;
            std::memcpy(out + 1, from, 8);
            out += 1 + size;
            from += size;
        }
        graph_.values_.drop(8);
    } else if (run_bytes <= in_.remaining()) {
        const std::uint8_t* from = in_.take(run_bytes).data();
        std::uint8_t* out = graph_.values_.extend_fixed(run + run_bytes);
        for (std::uint32_t i = 0; i < run; ++i) {
            const auto primitive = static_cast<PrimitiveType>(input[frame.infos + i]);
            const std::size_t size = primitive_size(primitive);
            *out++ = static_cast<std::uint8_t>(primitive);
            switch (size) { // fixed sizes: each copy is one load and one store
            case 1:
                *out = *from;
                break;
            case 2:
                std::memcpy(out, from, 2);
                break;
            case 4:
                std::memcpy(out, from, 4);
                break;
            default:
                std::memcpy(out, from, 8);
                break;
            }
            out += size;
            from += size;
        }
    } else {
        for (std::uint32_t i = 0; i < run; ++i) {
            const auto primitive = static_cast<PrimitiveType>(input[frame.infos + i]);
            const std::size_t size = primitive_size(primitive);
            graph_.values_.add_fixed(primitive, in_.take(size).data(), size); // throws
        }
    }
    const bool any = remaining != frame.remaining;
    frame.types = types;
    frame.infos = infos;
    frame.remaining = remaining;
    return any;
}

namespace {

// Skips the additional type information of one member, which was checked when its class
// record was read; returns the offset after it.
std::uint32_t skip_additional(std::span<const std::uint8_t> input, std::uint32_t at,
                              BinaryType type) {
    switch (type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        return at + 1;
    case BinaryType::SystemClass:
    case BinaryType::Class: {
        ByteCursor infos(input);
        infos.seek(at);
        infos.checked_string();
        return to_u32(infos.offset()) + (type == BinaryType::Class ? 4 : 0);
    }
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
        break;
    }
    return at;
}

} // namespace

void Reader::read_member(std::size_t index) {
    Frame& frame = frames_[index];
    --frame.remaining;
    if (frame.types == 0) {
        read_value_record(Expect::Any, index);
        return;
    }
    // The type information was checked when the class record was read.
    const auto type = static_cast<BinaryType>(graph_.input_[frame.types++]);
    if (type == BinaryType::Primitive) {
        const auto primitive = static_cast<PrimitiveType>(graph_.input_[frame.infos++]);
        const std::size_t size = primitive_size(primitive);
        if (size != 0) { // the store keeps fixed-size values as the stream's bytes
            graph_.values_.add_fixed(primitive, in_.take(size).data(), size);
        } else {
            graph_.values_.add_primitive(read_primitive(in_, primitive));
        }
        return;
    }
    frame.infos = skip_additional(graph_.input_, frame.infos, type);
    read_value_record(expect_for(type), index);
}

void Reader::read_value_record(Expect expect, std::size_t index) {
    std::size_t at = in_.offset();
    RecordType type = read_record_type();
    while (type == RecordType::BinaryLibrary) { // a library may precede any record
        read_library(at);
        at = in_.offset();
        type = read_record_type();
    }
    Frame& frame = frames_[index];
    const bool in_array = frame.array;
    const bool after_null = frame.last_was_null;
    frame.last_was_null = false;
    if (type == RecordType::ObjectNullMultiple256 || type == RecordType::ObjectNullMultiple) {
        if (!in_array) {
            in_.fail_at(at, "a null run is not a member value");
        }
        const std::size_t count_at = in_.offset();
        const std::int64_t count =
            type == RecordType::ObjectNullMultiple ? std::int64_t{in_.i32()} : in_.u8();
        if (count < 1 || count > frame.remaining) {
            in_.fail_at(count_at, "null run of " + std::to_string(count) + " with " +
                                      std::to_string(frame.remaining) + " slots left");
        }
        frame.remaining -= static_cast<std::uint32_t>(count);
        frame.last_was_null = true;
        graph_.values_.add_null_run(static_cast<std::uint32_t>(count), after_null);
        return;
    }
    if (in_array) {
        --frame.remaining;
    }
    if (type == RecordType::ObjectNull) {
        frame.last_was_null = in_array;
        if (in_array) {
            graph_.values_.add_null_run(1, after_null);
        } else {
            graph_.values_.add_null();
        }
    } else if (type == RecordType::MemberReference) {
        const std::int32_t id = in_.i32();
        graph_.values_.add_reference(expect, id);
        references_.push_back(to_u32(at) | static_cast<std::uint32_t>(expect)
                                               << reference_expect_shift);
    } else if (type == RecordType::MemberPrimitiveTyped) {
        if (expect != Expect::Any) {
            in_.fail_at(at,
                        std::string("a primitive where ") + expect_name(expect) + " is expected");
        }
        const PrimitiveType primitive = TypeInfo::read_primitive_type(in_);
        graph_.values_.add_primitive(read_primitive(in_, primitive));
    } else if (is_object_record(type)) {
        if (!fits(type, expect)) {
            in_.fail_at(at, std::string("record where ") + expect_name(expect) + " is expected");
        }
        graph_.values_.add_inline(to_u32(graph_.objects_.size())); // read_object defines it
        read_object(type, at); // may push a frame: `frame` is not used past this point
    } else {
        in_.fail_at(at, "record is not allowed as a value");
    }
}

void Reader::read_library(std::size_t at) {
    in_.set_record(RecordType::BinaryLibrary);
    const std::size_t id_at = in_.offset();
    const std::int32_t id = in_.i32();
    const std::string_view name = in_.string(); // never interpreted
    const std::uint32_t index =
        define(id, id_at, ObjectRecord::pack(ObjectKind::Library, to_u32(at)));
    const auto begin = to_u32(in_.offset() - name.size());
    graph_.objects_[index].begin = begin;
    graph_.objects_[index].end = to_u32(in_.offset());
}

void Reader::read_object(RecordType type, std::size_t at) {
    in_.set_record(type);
    if (type == RecordType::ClassWithId) {
        read_class_with_id();
    } else if (is_class_record(type)) {
        read_class(type, at);
    } else if (type == RecordType::BinaryObjectString) {
        read_string(at);
    } else {
        read_array(type, at);
    }
}

std::uint32_t Reader::define(std::int32_t id, std::size_t id_at, std::uint32_t where) {
    if (id == 0) {
        in_.fail_at(id_at, "object id 0");
    }
    const auto index = to_u32(graph_.objects_.size());
    if (index == graph_.objects_.capacity()) {
        grow_objects();
    }
    graph_.objects_.push_back(ObjectRecord{id, where, 0, 0});
    const std::uint64_t note = id_note(id_at, in_.record());
    if (const std::uint64_t taken = graph_.ids_.insert(index, graph_.objects_, note); taken != 0) {
        fail_duplicate(taken);
    }
    return index;
}

// The object table is the largest part of a decode that is all small objects, and while
// it grows the old and new tables are both live. Doubling would leave that peak at up to
// 3 x the table (the file's 16 / 6 each), past the memory allowance just after a power of
// two; so it grows by half, and never past what the rest of the input can still define:
// every object record takes at least six bytes (a type byte, an id, a length or more).
void Reader::grow_objects() {
    std::vector<ObjectRecord>& objects = graph_.objects_;
    const std::size_t size = objects.size();
    const std::size_t by_half = size + std::max<std::size_t>(size / 2, 1);
    const std::size_t by_input = size + 1 + in_.remaining() / 6;
    objects.reserve(std::min(by_half, by_input));
}

void Reader::require_library(std::int32_t library_id, std::size_t at) {
    // Most classes of a stream name one library: once an id is known to be a library it
    // stays one (ids are never redefined), so asking again is a compare.
    if (library_id == known_library_ && library_id != 0) {
        return;
    }
    const auto index = graph_.ids_.find(library_id, graph_.objects_);
    if (!index || graph_.objects_[*index].kind() != ObjectKind::Library) {
        in_.fail_at(at, "library id " + std::to_string(library_id) +
                            " does not name a library written before");
    }
    known_library_ = library_id;
}

void Reader::read_class_with_id() {
    const std::size_t id_at = in_.offset();
    const std::int32_t id = in_.i32();
    const std::size_t metadata_at = in_.offset();
    const std::int32_t metadata_id = in_.i32();
    const auto source = graph_.ids_.find(metadata_id, graph_.objects_);
    if (!source || graph_.objects_[*source].kind() != ObjectKind::Class) {
        in_.fail_at(metadata_at, "metadata id " + std::to_string(metadata_id) +
                                     " does not name a class object written before");
    }
    const std::uint32_t class_index = graph_.objects_[*source].place();
    const std::uint32_t index =
        define(id, id_at, ObjectRecord::pack(ObjectKind::Class, class_index));
    const ClassMeta& meta = graph_.classes_[class_index];
    push_frame({index, meta.member_count, meta.types_offset, meta.infos_offset,
                RecordType::ClassWithId, Expect::Any, false, false});
}

void Reader::read_class(RecordType type, std::size_t at) {
    const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                       type == RecordType::SystemClassWithMembersAndTypes;
    const bool has_library =
        type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes;
    ClassMeta meta;
    meta.record_offset = to_u32(at);
    const std::size_t id_at = in_.offset();
    const std::int32_t id = in_.i32();
    in_.string(); // the class name, read again on demand
    const std::size_t count_at = in_.offset();
    const std::int32_t count = in_.i32();
    // Each member needs at least one byte for its name: a larger count cannot be real.
    if (count < 0 || static_cast<std::size_t>(count) > in_.remaining()) {
        in_.fail_at(count_at, "member count " + std::to_string(count) + " out of range");
    }
    meta.member_count = static_cast<std::uint32_t>(count);
    meta.names_offset = to_u32(in_.offset());
    read_member_names(count);
    check_member_names();
    if (typed) {
        meta.types_offset = to_u32(in_.offset());
        // One bounds check for all the type bytes, then each is range-checked in place; a
        // stream cut inside them is read byte by byte, so the fault found first is the same.
        const std::uint8_t* types = graph_.input_.data() + meta.types_offset;
        if (static_cast<std::size_t>(count) <= in_.remaining()) {
            for (std::int32_t i = 0; i < count; ++i) {
                if (types[i] > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                    in_.seek(meta.types_offset + i);
                    TypeInfo::read_binary_type(in_); // throws
                }
            }
            in_.take(static_cast<std::size_t>(count));
        } else {
            for (std::int32_t i = 0; i < count; ++i) {
                TypeInfo::read_binary_type(in_);
            }
        }
        meta.infos_offset = to_u32(in_.offset());
        for (std::int32_t i = 0; i < count; ++i) {
            const auto binary = static_cast<BinaryType>(types[i]);
            const std::size_t info_at = in_.offset();
            if (binary == BinaryType::Primitive || binary == BinaryType::PrimitiveArray) {
                const std::uint8_t primitive = in_.u8();
                if (primitive_size(static_cast<PrimitiveType>(primitive)) == 0 &&
                    primitive != static_cast<std::uint8_t>(PrimitiveType::Char) &&
                    primitive != static_cast<std::uint8_t>(PrimitiveType::Decimal)) {
                    in_.fail_at(info_at,
                                "primitive type " + std::to_string(primitive) + " out of range");
                }
                continue;
            }
            const TypeInfo info = TypeInfo::read_additional(in_, binary);
            if (binary == BinaryType::Class) {
                require_library(info.library_id, info_at);
            }
        }
    }
    if (has_library) {
        const std::size_t library_at = in_.offset();
        meta.library_id = in_.i32();
        require_library(meta.library_id, library_at);
    }
    const auto class_index = to_u32(graph_.classes_.size());
    graph_.classes_.push_back(meta);
    const std::uint32_t index =
        define(id, id_at, ObjectRecord::pack(ObjectKind::Class, class_index));
    push_frame({index, meta.member_count, meta.types_offset, meta.infos_offset, type, Expect::Any,
                false, false});
}

// Member names are short ASCII: the run of names with a one-byte length prefix is walked
// without looking at the text, then checked as one block, eight bytes at a time (the
// prefixes are below 0x80, so a block without a high bit anywhere holds only ASCII names).
// A block that has one is checked name by name, in order, so the first bad name is the
// one reported; the names after the run (a long prefix, or one cut short) are read one by
// one and fail where reading each of them alone would.
void Reader::read_member_names(std::int32_t count) {
    names_.clear(); // grows with names actually read, never from `count`
    const std::uint8_t* input = graph_.input_.data();
    const std::size_t size = graph_.input_.size();
    const std::size_t block = in_.offset();
    std::size_t at = block;
    std::int32_t read = 0;
    for (; read < count && at < size && input[at] < 0x80u; ++read) {
        const std::size_t length = input[at];
        if (length >= size - at) {
            break; // runs past the end: the cursor reports it
        }
        names_.push_back({to_u32(at), to_u32(at + 1), to_u32(length)});
        at += 1 + length;
        check_names_so_far();
    }
    if (!is_valid_utf8({input + block, at - block})) {
        for (const NameSpan& name : names_) {
            if (!is_valid_utf8({input + name.begin, name.size})) {
                in_.fail_at(name.record, "string is not valid UTF-8");
            }
        }
    }
    in_.seek(at);
    for (; read < count; ++read) {
        const auto name_at = to_u32(in_.offset());
        const std::string_view name = in_.string();
        names_.push_back({name_at, to_u32(in_.offset() - name.size()), to_u32(name.size())});
        check_names_so_far();
    }
}

// A list of names costs 12 bytes a name, and a name may be a single byte: a long list of
// empty (so duplicate) names would take twelve times its size before the check at its end
// refused it. Checking as the list doubles stops such a list early, at n log n in all;
// a list that keeps growing holds distinct names, which cannot all be short.
void Reader::check_names_so_far() {
    constexpr std::size_t first_check = 64;
    if (names_.size() >= first_check && std::has_single_bit(names_.size())) {
        check_member_names();
    }
}

void Reader::check_member_names() {
    if (names_.size() < 2) {
        return;
    }
    const auto text = [this](const NameSpan& name) {
        return graph_.input_text(name.begin, name.begin + name.size);
    };
    const auto duplicate = [&](const NameSpan& name) {
        in_.fail_at(name.record, "duplicate member name \"" + std::string(text(name)) + "\"");
    };
    // A class has a handful of members: each name's key goes into a small table on the
    // stack, at least twice as large as the list, and only names whose keys meet there are
    // compared. The first name that meets an earlier equal one is the one reported, as a
    // scan of every pair would. The slot comes from the key's top bits after a multiply;
    // the keys are not secret, but the table only ever holds 32 of them, so a list built
    // to collide costs at most the 32 x 32 compares of a plain pairwise scan. Long lists
    // are sorted so a hostile count cannot make this quadratic.
    constexpr std::size_t small_limit = 32;
    if (names_.size() <= small_limit) {
        constexpr unsigned slot_bits = 6;
        constexpr std::uint8_t empty = 0xFF;
        std::array<std::uint64_t, small_limit> keys;
        std::array<std::uint8_t, std::size_t{1} << slot_bits> slots;
        slots.fill(empty);
        for (std::size_t i = 0; i < names_.size(); ++i) {
            const std::uint64_t key = input_name_key(names_[i]);
            keys[i] = key;
            std::size_t slot = (key * 0x9E3779B97F4A7C15ull) >> (64 - slot_bits);
            for (; slots[slot] != empty; slot = (slot + 1) & (slots.size() - 1)) {
                const NameSpan& other = names_[slots[slot]];
                if (keys[slots[slot]] == key && text(other) == text(names_[i])) {
                    duplicate(names_[i]);
                }
            }
            slots[slot] = static_cast<std::uint8_t>(i);
        }
        return;
    }
    std::sort(names_.begin(), names_.end(),
              [&](const NameSpan& a, const NameSpan& b) { return text(a) < text(b); });
    for (std::size_t i = 1; i < names_.size(); ++i) {
        if (text(names_[i - 1]) == text(names_[i])) {
            duplicate(names_[i]);
        }
    }
}

void Reader::read_string(std::size_t at) {
    const std::size_t id_at = in_.offset();
    const std::int32_t id = in_.i32();
    const std::string_view text = in_.string();
    const std::uint32_t index =
        define(id, id_at, ObjectRecord::pack(ObjectKind::String, to_u32(at)));
    graph_.objects_[index].begin = to_u32(in_.offset() - text.size());
    graph_.objects_[index].end = to_u32(in_.offset());
}

void Reader::read_array(RecordType type, std::size_t at) {
    const std::size_t id_at = in_.offset();
    const ArrayHeader header = ArrayHeader::read(in_, type);
    if (header.element.type == BinaryType::Class) {
        require_library(header.element.library_id, in_.offset() - 4);
    }
    if (header.element.type == BinaryType::Primitive) {
        const auto begin = to_u32(in_.offset());
        read_primitive_elements(header);
        const std::uint32_t index =
            define(header.id, id_at, ObjectRecord::pack(ObjectKind::PrimitiveArray, to_u32(at)));
        graph_.objects_[index].begin = begin;
        graph_.objects_[index].end = to_u32(in_.offset());
        return;
    }
    const std::uint32_t index =
        define(header.id, id_at, ObjectRecord::pack(ObjectKind::ObjectArray, to_u32(at)));
    push_frame({index, header.slots, 0, 0, type, expect_for(header.element.type), true, false});
}

void Reader::read_primitive_elements(const ArrayHeader& header) {
    const PrimitiveType type = header.element.primitive;
    const std::size_t size = primitive_size(type);
    // Char and Decimal take at least one byte each; check before touching anything.
    const std::size_t least = size == 0 ? 1 : size;
    if (header.slots > in_.remaining() / least) {
        in_.fail(std::to_string(header.slots) + " elements cannot fit in the " +
                 std::to_string(in_.remaining()) + " bytes left");
    }
    if (size != 0) {
        in_.take(header.slots * size);
        return;
    }
    for (std::uint32_t i = 0; i < header.slots; ++i) {
        read_primitive(in_, type);
    }
}

} // namespace eng::nrbf
