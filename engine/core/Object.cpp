#include "engine/core/Object.h"

#include "engine/core/ObjectDB.h"

namespace eng {

Object::Object() : id_(ObjectDB::add(*this)) {}

// A copy is a new object with its own slot; it shares nothing with the original's id.
Object::Object(const Object& /*other*/) : id_(ObjectDB::add(*this)) {}

std::uint64_t Object::creation_order() const {
    return ObjectDB::creation_order(id_);
}

Object::~Object() {
    ObjectDB::remove(id_);
}

} // namespace eng
