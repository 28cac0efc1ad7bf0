#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <cassert>
#include <cstddef>

namespace eng {

// A checked reference to a transform. A transform is not an engine object of its own (it
// lives in its GameObject), so the handle holds its object's handle and reads as absent
// once that object is destroyed. Copies of a template tree redirect it like any handle.
template <> class Handle<Transform> {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const Transform* transform) : object_(transform ? &transform->game_object() : nullptr) {}
    Handle(const Transform& transform) : object_(transform.game_object()) {}

    // The transform, or nullptr when its object is gone.
    Transform* get() const {
        GameObject* object = object_.get();
        return object ? &object->transform() : nullptr;
    }
    Transform* operator->() const {
        Transform* transform = get();
        assert(transform && "Transform handle is empty or its object was destroyed: test it first");
        return transform;
    }
    Transform& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return object_.id(); }
    bool operator==(const Handle& other) const { return object_ == other.object_; }

private:
    Handle<GameObject> object_;
};

} // namespace eng
