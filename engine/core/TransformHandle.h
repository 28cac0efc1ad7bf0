#pragma once
#include "engine/core/Handle.h"

#include <cstddef>

namespace eng {

class GameObject;
class Transform;

// A checked reference to a transform. A transform is not an engine object of its own (it
// lives in its GameObject), so the handle holds its object's handle: it reads as absent
// once that object is destroyed, and a copy of a template tree redirects it like any
// handle. Transform.h includes this, so whoever can name a transform has its handle too.
template <> class Handle<Transform> {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const Transform* transform);
    Handle(const Transform& transform);

    // The transform, or nullptr when its object is gone.
    Transform* get() const;
    Transform* operator->() const;
    Transform& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return object_.id(); }
    bool operator==(const Handle& other) const { return object_ == other.object_; }

private:
    Handle<GameObject> object_;
};

} // namespace eng
