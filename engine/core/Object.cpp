#include "engine/core/Object.h"

#include "engine/core/ObjectDB.h"

namespace eng {

namespace {
std::uint64_t next_creation_order() {
    static std::uint64_t made = 0; // main thread only, like the object table
    return ++made;
}
} // namespace

Object::Object() : id_(ObjectDB::add(*this)), creation_order_(next_creation_order()) {}

// A copy is a new object with its own slot; it shares nothing with the original's id.
Object::Object(const Object& /*other*/)
    : id_(ObjectDB::add(*this)), creation_order_(next_creation_order()) {}

Object::~Object() {
    ObjectDB::remove(id_);
}

} // namespace eng
