#pragma once
#include "engine/core/ObjectId.h"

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

private:
    ObjectId id_;
};

} // namespace eng
