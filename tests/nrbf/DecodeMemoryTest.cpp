// Heap use of decoding, measured by replacing the global allocation functions for this
// test executable: every decode must stay within 8 x the file size + 64 KiB.
#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Reader.h"
#include "game/progress/PlayerDataCodec.h"
#include "tests/nrbf/ByteBuilder.h"
#include "tests/nrbf/SaveFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

namespace {

// Sum of the sizes callers asked for; the size header and malloc's own overhead are left out.
std::size_t live_bytes = 0;
std::size_t peak_bytes = 0;
// A full maximum alignment rather than sizeof(std::size_t), so the pointer handed out stays
// aligned as malloc's was.
constexpr std::size_t header_bytes = alignof(std::max_align_t);

// Stores the requested size in front of the block, because the plain delete forms are not told it.
// A request for 0 bytes still gets a real block, since the header is always added.
void* allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + header_bytes));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    live_bytes += size;
    peak_bytes = std::max(peak_bytes, live_bytes);
    return block + header_bytes;
}

void release(void* pointer) {
    // Deleting null is legal, and stepping back by the header from null would give a bad pointer
    // to read and free.
    if (pointer == nullptr) {
        return;
    }
    auto* block = static_cast<unsigned char*>(pointer) - header_bytes;
    live_bytes -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

} // namespace

// All the forms below must be replaced together: release steps back over a header that only
// allocate writes, so a block from one side must never meet the library's version of the other.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* pointer) noexcept {
    release(pointer);
}
void operator delete[](void* pointer) noexcept {
    release(pointer);
}
// The size argument is ignored, as the header already holds it.
void operator delete(void* pointer, std::size_t) noexcept {
    release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    release(pointer);
}

namespace {

// Peak heap above what was live before, while `work` runs.
std::size_t peak_during(const std::function<void()>& work) {
    const std::size_t before = live_bytes;
    // Resetting the peak to the current level drops earlier highs. With 1000 bytes live before and
    // a high of 1500 during the work, the result is 500.
    peak_bytes = live_bytes;
    work();
    return peak_bytes - before;
}

// The body must define object 1, the root, and must not reuse id 2, which the library takes.
std::vector<std::uint8_t> framed(const std::function<void(ByteBuilder&)>& body) {
    ByteBuilder b;
    b.header(1).library(2);
    body(b);
    b.end();
    return b.bytes;
}

struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// The shapes that cost the most memory per byte of file.
std::vector<Case> cases() {
    constexpr int n = 100000;
    return {
        {"empty strings in an object array", framed([](ByteBuilder& b) {
             // Each string record is 6 bytes (type, four-byte id, zero length), so the limit
             // leaves 48 bytes of heap per string. Ids start at 3 to step over the root and the
             // library.
             b.u8(16).i32(1).i32(n);
             for (int i = 0; i < n; ++i) {
                 b.string_object(i + 3, "");
             }
         })},
        {"empty strings with hashed ids", framed([](ByteBuilder& b) {
             b.u8(16).i32(1).i32(n);
             for (int i = 0; i < n; ++i) {
                 // The largest id is 100000 * 16384 = 1,638,400,000, which still fits a signed
                 // 32-bit int.
                 b.string_object((i + 1) * 16384, ""); // far apart: every id is hashed
             }
         })},
        {"references and nulls alternating", framed([](ByteBuilder& b) {
             b.u8(16).i32(1).i32(2 * n);
             for (int i = 0; i < n; ++i) {
                 // Alternating keeps nulls from being neighbours, so they cannot be merged into
                 // runs. Id 1 is the array itself, so no further object is needed.
                 b.reference(1).null();
             }
         })},
        {"typed booleans in repeated objects", framed([](ByteBuilder& b) {
             b.u8(16).i32(1).i32(n / 10);
             b.u8(5).i32(3).str("B").i32(16);
             for (char c = 'a'; c < 'a' + 16; ++c) {
                 b.str(std::string(1, c));
             }
             // All sixteen member types come first, then all sixteen primitive types; the two
             // lists are not interleaved.
             for (int i = 0; i < 16; ++i) {
                 b.u8(0);
             }
             for (int i = 0; i < 16; ++i) {
                 b.u8(1);
             }
             b.i32(2).raw({1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0});
             for (int i = 1; i < n / 10; ++i) {
                 // Later objects name object 3 for their members and carry only values: 9 bytes of
                 // record and 16 booleans.
                 b.u8(1).i32(i + 3).i32(3).raw({1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0});
             }
         })},
        {"primitives typed one by one", framed([](ByteBuilder& b) {
             b.u8(16).i32(1).i32(n);
             for (int i = 0; i < n; ++i) {
                 b.raw({8, 2, 7}); // MemberPrimitiveTyped Byte
             }
         })},
        {"classes nested deep", framed([](ByteBuilder& b) {
             b.untyped_class(1, "N", {"next"});
             for (int id = 3; id < n; ++id) {
                 // Each record is the "next" value of the one before it, so 99,998 objects are
                 // open at once until the null closes the innermost.
                 b.u8(1).i32(id).i32(1);
             }
             b.null();
         })},
        {"many member names", framed([](ByteBuilder& b) {
             b.untyped_class(1, "C", {});
             // Drops the member count 0 and the library id, four bytes each, so that the real
             // count, the names and the library can be written in their place.
             b.bytes.resize(b.bytes.size() - 8);
             b.i32(n);
             for (int i = 0; i < n; ++i) {
                 b.str(std::to_string(i));
             }
             b.i32(2);
             for (int i = 0; i < n; ++i) {
                 b.null();
             }
         })},
        // One past a power of two: the object table's growth copy is at its largest
        // relative to the file here.
        {"strings one past a power of two", framed([](ByteBuilder& b) {
             constexpr int count = 131073;
             b.u8(16).i32(1).i32(count);
             for (int i = 0; i < count; ++i) {
                 b.string_object(i + 3, "");
             }
         })},
        {"empty class records", framed([](ByteBuilder& b) {
             b.u8(16).i32(1).i32(n);
             for (int i = 0; i < n; ++i) {
                 // Ten bytes each, with no library id in this record type, which leaves 80 bytes
                 // of heap per object.
                 b.u8(2).i32(i + 3).str("").i32(0); // SystemClassWithMembers, no members
             }
         })},
        {"one long null run",
         framed([](ByteBuilder& b) { b.u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF); })},
    };
}

} // namespace

TEST(DecodeMemory, StaysWithinEightTimesTheFileSize) {
    for (const Case& c : cases()) {
        // The input bytes are already live when measuring starts, so only the reader's own memory
        // counts.
        const std::size_t used = peak_during([&] { eng::nrbf::Reader::read(c.bytes); });
        // The fixed part carries tiny files. The null run claims 2^31-1 slots in 41 bytes, so its
        // limit is 328 + 65,536 = 65,864 bytes, far too little for one entry per slot.
        const std::size_t limit = 8 * c.bytes.size() + 64 * 1024;
        EXPECT_LE(used, limit) << c.name << ": " << c.bytes.size() << " bytes of file";
        RecordProperty(c.name, std::to_string(used) + " of " + std::to_string(c.bytes.size()));
    }
}

TEST(DecodeMemory, ASaveFileDecodesWithinTheLimit) {
    const auto bytes = PlayerDataCodec::Encode(fixtures::fresh_record());
    // Encoding is done beforehand, so the peak covers decoding alone, including the player record
    // the codec builds.
    const std::size_t used = peak_during([&] { PlayerDataCodec::Decode(bytes); });
    EXPECT_LE(used, 8 * bytes.size() + 64 * 1024);
}

TEST(DecodeMemory, ARefusedStreamStaysWithinTheLimitToo) {
    // A long list of empty member names, all duplicates of the first.
    const auto bytes = framed([](ByteBuilder& b) {
        constexpr int count = 100000;
        // Each name takes one byte. The file is 100,042 bytes and the limit about 866 KB, so
        // reserving even 16 bytes per declared member, 1.6 MB, would break it before the duplicate
        // is found.
        b.u8(3).i32(1).str("C").i32(count);
        for (int i = 0; i < count; ++i) {
            b.str("");
        }
        b.i32(2);
    });
    const std::size_t used =
        peak_during([&] { EXPECT_THROW(eng::nrbf::Reader::read(bytes), eng::nrbf::DecodeError); });
    EXPECT_LE(used, 8 * bytes.size() + 64 * 1024) << bytes.size() << " bytes of file";
}
