#pragma once
#include "engine/core/ObjectId.h"

#include <cstdint>
#include <string>

namespace eng {

// Base of everything a handle can point at: scene objects and components.
// Copying an Object (as when a template tree is copied) gives the copy a fresh id.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    // Rises with every object made, copies included, and is never reused: an older
    // object always has the smaller number. Slot indices in ids are reused, so anything
    // that must come out in the same order on every run sorts by this instead.
    std::uint64_t creation_order() const;

private:
    ObjectId id_;
};

} // namespace eng
