#pragma once
// Template members of World; included at the end of World.h.
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace eng {

template <class T> T* World::find_component(bool include_inactive) const {
    for (const auto& object : objects_) {
        if (object->destroy_pending_ || (!include_inactive && !object->active_in_hierarchy())) {
            continue;
        }
        if (T* found = object->get_component<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> World::find_components(bool include_inactive) const {
    std::vector<T*> out;
    for (const auto& object : objects_) {
        if (object->destroy_pending_ || (!include_inactive && !object->active_in_hierarchy())) {
            continue;
        }
        // Straight into the one list: the renderer and others ask for theirs every frame.
        for (const auto& c : object->components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) {
                out.push_back(found);
            }
        }
    }
    return out;
}

template <class T, class... Args> T& World::add_system(Args&&... args) {
    static_assert(std::is_base_of_v<WorldSystem, T>,
                  "add_system<T>: T must derive from WorldSystem");
    const std::type_index key(typeid(T));
    if (system_index_.count(key)) {
        throw std::logic_error(std::string("add_system: a ") + typeid(T).name() +
                               " is already in this world; add each system once at start-up");
    }
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    system_index_.emplace(key, &ref);
    return ref;
}

template <class T> T* World::system() const {
    auto found = system_index_.find(std::type_index(typeid(T)));
    return found == system_index_.end() ? nullptr : static_cast<T*>(found->second);
}

} // namespace eng
