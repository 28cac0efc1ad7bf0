#pragma once
// Template members of Component; included at the end of Component.h.
#include "engine/core/Handle.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace eng {

// The type name and the bytes of the member pointer: equal keys mean the same method.
template <class T> Component::MethodKey Component::key_of(void (T::*method)()) {
    static constexpr char digits[] = "0123456789abcdef";
    unsigned char bytes[sizeof(method)];
    std::memcpy(bytes, &method, sizeof(method));
    MethodKey key = typeid(T).name();
    key.push_back('@');
    for (unsigned char b : bytes) {
        key.push_back(digits[b >> 4]);
        key.push_back(digits[b & 0xf]);
    }
    return key;
}

template <class T> void Component::invoke(void (T::*method)(), float delay) {
    schedule_method(method, delay, -1.0f); // a negative interval means once
}

template <class T>
void Component::invoke_repeating(void (T::*method)(), float delay, float interval) {
    schedule_method(method, delay, interval > 0.0f ? interval : 0.0f);
}

template <class T>
void Component::schedule_method(void (T::*method)(), float delay, float interval) {
    static_assert(std::is_base_of_v<Component, T>, "invoke: the method must be a component's");
    if (!dynamic_cast<T*>(this)) {
        throw std::invalid_argument(std::string("invoke: this component is not a ") +
                                    typeid(T).name() + "; pass one of its own methods");
    }
    // Re-resolved when due, so a call never reaches a component that is gone.
    Handle<T> self(static_cast<T*>(this));
    schedule_invoke(
        key_of(method),
        [self, method] {
            if (T* target = self.get()) {
                (target->*method)();
            }
        },
        delay, interval);
}

template <class T> void Component::cancel_invoke(void (T::*method)()) {
    cancel_invoke_key(key_of(method));
}

template <class T> bool Component::is_invoking(void (T::*method)()) const {
    return is_invoking_key(key_of(method));
}

} // namespace eng
