#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class World;

// A scene object: a name, a tag, a layer, an active flag, a transform in a hierarchy,
// and the components that give it behaviour. Created and destroyed only through World.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0; // 0..31

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Own flag, and whether this object and all its parents are active.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    // Runs wake / enable / disable on this object and its children as their activity changes.
    void set_active(bool active);

    // Adds a component. On an active object it wakes and is enabled before this returns.
    template <class T, class... Args> T& add_component(Args&&... args);

    template <class T> T* get_component() const;
    template <class T> std::vector<T*> get_components() const;
    // This object first, then its parents.
    template <class T> T* get_component_in_parent() const;
    // This object first, then its children depth first; inactive ones only when asked.
    template <class T> T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Keeps this object (it must be a root) alive across scene loads.
    void dont_destroy_on_load();
    bool survives_loads() const { return survives_loads_; }
    // World::destroy was called on this object or on the parent it has now; it goes at the
    // end of the frame. Taken out from under a doomed parent before then, it lives on.
    bool is_destroy_pending() const { return destroy_pending_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class LifecycleDriver;
    using Copier = std::function<std::unique_ptr<Component>(const Component&)>;

    Component& attach(std::unique_ptr<Component> component, Copier copier);
    void sync_activity();
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive, bool first_only) const;

    World* world_; // the world that owns this object; outlives it
    Transform transform_;
    Handle<GameObject> parent_;
    std::vector<Handle<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // The per-step hooks any of the components has ever had (Component::hooks_), so the
    // world's phases pass over objects of scenery without looking at their components.
    std::uint8_t component_hooks_ = 0;
    std::vector<Copier> copiers_; // parallel to components_, used to copy the tree
    bool active_self_ = true;
    bool survives_loads_ = false;
    bool destroy_requested_ = false; // World::destroy was called on this object itself
    bool destroy_pending_ = false;   // it or its parent is doomed; see is_destroy_pending
    bool destroyed_ = false;         // hooks have run; the world frees it at the end of the flush
};

} // namespace eng

#include "engine/core/GameObject.inl"
