#pragma once
// Template members of GameObject; included at the end of GameObject.h.
#include "engine/core/Component.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace eng {

template <class T, class... Args> T& GameObject::add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>,
                  "add_component<T>: T must derive from Component");
    Copier copier;
    if constexpr (std::is_copy_constructible_v<T>) {
        copier = [](const Component& original) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(original));
        };
    } else {
        copier = [](const Component&) -> std::unique_ptr<Component> {
            throw std::logic_error(std::string("cannot copy a component of type ") +
                                   typeid(T).name() +
                                   ": give it a copy constructor, or keep it off objects "
                                   "that are copied with World::instantiate");
        };
    }
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*made).hooks_ = hooks_of<T>();
    return static_cast<T&>(attach(std::move(made), std::move(copier)));
}

template <class T> T* GameObject::get_component() const {
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) {
            return found;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) {
            out.push_back(found);
        }
    }
    return out;
}

template <class T> T* GameObject::get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_.get()) {
        if (T* found = o->get_component<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T> T* GameObject::get_component_in_children(bool include_inactive) const {
    std::vector<T*> out;
    collect_in_children(out, include_inactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    collect_in_children(out, include_inactive, false);
    return out;
}

template <class T>
void GameObject::collect_in_children(std::vector<T*>& out, bool include_inactive,
                                     bool first_only) const {
    if (!include_inactive && !active_in_hierarchy()) {
        return;
    }
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) {
            out.push_back(found);
            if (first_only) {
                return;
            }
        }
    }
    for (const Handle<GameObject>& child : children_) {
        if (const GameObject* o = child.get()) {
            o->collect_in_children(out, include_inactive, first_only);
            if (first_only && !out.empty()) {
                return;
            }
        }
    }
}

} // namespace eng
