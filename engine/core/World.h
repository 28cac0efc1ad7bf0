#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

// Owns the scene objects, the clock, the scheduler, the scenes and the systems (physics,
// input, audio, ...), and runs one frame with tick(). One world per running game.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Creates an active, empty object (under `parent` when given; under a parent that is
    // pending destruction it goes with that parent).
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Copies a template object and its children, components and field values, as the tree
    // is when called (so the copy may go under a part of the template); handles inside the
    // copied tree point into the copy. The copy wakes if it is active. A component that
    // cannot be copied throws std::logic_error, and nothing of the copy is left.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Marks for destruction at the end of this frame (or after `delay` seconds); the
    // object's children and components go with it. A child taken out of the tree before
    // the end of the frame lives on; see docs/ARCHITECTURE.md.
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component);

    // Lookups among active objects, in creation order.
    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    template <class T> T* find_component(bool include_inactive = false) const;
    template <class T> std::vector<T*> find_components(bool include_inactive = false) const;

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Moves whenever an object or a component comes or goes (not on activation), so a
    // system may keep a list of components and look again only when this moves.
    std::uint64_t objects_version() const { return objects_version_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    Log& log() { return log_; }

    // Systems: one of each type, added once at start-up.
    template <class T, class... Args> T& add_system(Args&&... args);
    template <class T> T* system() const;

    // One frame that took `real_seconds` of real time; see docs/ARCHITECTURE.md.
    void tick(float real_seconds);

private:
    friend class GameObject;
    friend class Component;
    friend class LifecycleDriver;
    friend class Transform;
    void queue_start(Component& component);
    void run_starts();
    void run_update_phase(void (Component::*hook)(), std::uint8_t flag, const char* name);
    void mark_destroy_pending(GameObject& object);
    void update_pending(GameObject& object, bool parent_pending);
    void reparented(GameObject& object);
    void rescue(GameObject& object);
    void release_destroyed();
    void discard_copy(const std::vector<GameObject*>& copies);
    GameObject& copy_object(const GameObject& original, GameObject* parent);
    void run_fixed_steps(int steps);
    // Every live, started component that has any of the `hooks` (Component::k...Hook).
    template <class Fn> void for_each_live(std::uint8_t hooks, Fn&& fn);
    void flush_destroyed();
    void apply_scene_load();
    void destroy_roots(bool keep_survivors);
    template <class Fn> void for_each_system(const char* hook, Fn&& fn);
    void destroy_now(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::pair<Handle<GameObject>, double>> destroy_queue_; // object, due time
    std::vector<Handle<Component>> component_destroy_queue_;
    std::vector<Handle<Component>> pending_starts_;
    std::vector<Component*> snapshot_; // reused buffer for the update phases
    // The objects with any per-step hook, in object order, as of `objects_version_`; most
    // of a scene (meshes, colliders, interface) has none, and the phases skip it.
    std::vector<GameObject*> hooked_;
    std::uint64_t objects_version_ = 0; // moves when objects or components come or go
    std::uint64_t hooked_version_ = ~std::uint64_t{0};
    void note_objects_changed() { ++objects_version_; }
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> system_index_;
    Time time_;
    Scheduler scheduler_;
    SceneManager scenes_;
    Log log_;
};

} // namespace eng

#include "engine/core/World.inl"
