#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace eng {

class Collider;
class GameObject;
class Time;
class Transform;
class World;

// Behaviour attached to a GameObject. Override the hooks you need; the engine calls them
// in the order written down in docs/ARCHITECTURE.md:
//   awake      once, when the object is first active (even if this component is disabled)
//   on_enable  every time the component becomes active and enabled
//   start      once, before the first update, only while enabled
//   fixed_update / update / late_update   each physics step / frame / after the frame
//   on_trigger_enter / stay / exit        after a physics step, see PhysicsWorld
//   on_disable every time it stops being active and enabled (also before destroy)
//   on_destroy once, when destroyed (only if it had woken)
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;
    // World::destroy was called on this component or its object; it is skipped from now on.
    bool is_destroy_pending() const;

    // Calls `method` on this component after `delay` seconds of scaled time; a delay of 0
    // runs on a following frame. The call dies with the component.
    template <class T> void invoke(void (T::*method)(), float delay);
    // Calls `method` after `delay`, then every `interval` seconds.
    template <class T> void invoke_repeating(void (T::*method)(), float delay, float interval);
    template <class T> void cancel_invoke(void (T::*method)());
    void cancel_all_invokes();
    template <class T> bool is_invoking(void (T::*method)()) const;

    // Runs a coroutine on this component; it ends when the component is disabled,
    // its object deactivated, or either destroyed.
    void start_routine(Routine routine);
    void stop_all_routines();

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void fixed_update() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_stay(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class World;
    friend class LifecycleDriver;
    using MethodKey = std::string; // identifies a member function for cancel / is_invoking
    template <class T> static MethodKey key_of(void (T::*method)());
    template <class T> void schedule_method(void (T::*method)(), float delay, float interval);
    void schedule_invoke(MethodKey key, std::function<void()> call, float delay, float interval);
    void cancel_invoke_key(const MethodKey& key);
    bool is_invoking_key(const MethodKey& key) const;

    GameObject* owner_ = nullptr; // set when attached; the owner outlives its components
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;            // on_enable has run without a matching on_disable
    bool destroy_pending_ = false; // World::destroy(component) was called
    // Which per-step hooks the component's class overrides (see hooks_of); the world's
    // phases skip the others, which do nothing. Unknown (all) unless made by add_component.
    std::uint8_t hooks_ = kAllHooks;

public:
    static constexpr std::uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    static constexpr std::uint8_t kAllHooks = 7;
};

// The per-step hooks T (or a class between it and Component) declares. A hook declared
// where it cannot be seen from here counts as declared.
template <class T> constexpr std::uint8_t hooks_of() {
    using Plain = void (Component::*)();
    std::uint8_t hooks = 0;
    if constexpr (!requires { &T::fixed_update; }) {
        hooks |= Component::kFixedUpdateHook;
    } else if constexpr (!std::is_same_v<decltype(&T::fixed_update), Plain>) {
        hooks |= Component::kFixedUpdateHook;
    }
    if constexpr (!requires { &T::update; }) {
        hooks |= Component::kUpdateHook;
    } else if constexpr (!std::is_same_v<decltype(&T::update), Plain>) {
        hooks |= Component::kUpdateHook;
    }
    if constexpr (!requires { &T::late_update; }) {
        hooks |= Component::kLateUpdateHook;
    } else if constexpr (!std::is_same_v<decltype(&T::late_update), Plain>) {
        hooks |= Component::kLateUpdateHook;
    }
    return hooks;
}

} // namespace eng

#include "engine/core/Component.inl"
