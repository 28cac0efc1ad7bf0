/*
 * Reaches a transform through the handle of the object that owns it, looked up again on each
 * access instead of keeping a Transform pointer.
 */
#include "engine/core/TransformHandle.h"

#include "engine/core/GameObject.h"

#include <cassert>

namespace eng {

// A null transform has no owner to ask, so the handle starts empty.
Handle<Transform>::Handle(const Transform* transform)
    : object_(transform ? &transform->game_object() : nullptr) {}

Handle<Transform>::Handle(const Transform& transform) : object_(transform.game_object()) {}

Transform* Handle<Transform>::get() const {
    GameObject* object = object_.get();
    return object ? &object->transform() : nullptr;
}

Transform* Handle<Transform>::operator->() const {
    Transform* transform = get();
    assert(transform && "Transform handle is empty or its object was destroyed: test it first");
    return transform;
}

} // namespace eng
