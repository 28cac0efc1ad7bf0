#pragma once
#include "engine/core/CloneScope.h"
#include "engine/core/ObjectDB.h"

#include <cassert>
#include <cstddef>
#include <type_traits>

namespace eng {

class Object;

// A checked reference to an engine object: it reads as absent (nullptr, false) once the
// object is destroyed, never dangles. Use it for every reference that outlives a call:
// fields, statics such as a component's `instance`, delayed calls and routines.
//
// While a template tree is being copied (see CloneScope), copied handles that point into
// the original tree are redirected into the copy.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object) : id_(object ? object->id() : ObjectId{}) {}
    Handle(const T& object) : id_(object.id()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : id_(other.id()) {
        CloneScope::note(id_);
    }
    Handle(const Handle& other) : id_(other.id_) { CloneScope::note(id_); }
    Handle& operator=(const Handle& other) {
        id_ = other.id_;
        CloneScope::note(id_);
        return *this;
    }
    ~Handle() { CloneScope::forget(id_); }

    // The object, or nullptr when it is gone.
    T* get() const {
        Object* object = ObjectDB::get(id_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const {
        T* object = get();
        assert(object && "Handle is empty or its object was destroyed: test it before use");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return id_; }
    bool operator==(const Handle& other) const { return id_ == other.id_; }

private:
    ObjectId id_;
};

} // namespace eng
