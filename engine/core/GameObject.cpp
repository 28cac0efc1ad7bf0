#include "engine/core/GameObject.h"

#include "engine/core/LifecycleDriver.h"
#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string object_name)
    : name(std::move(object_name)), world_(&world), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_.get()) {
        if (!o->active_self_) {
            return false;
        }
    }
    return true;
}

void GameObject::set_active(bool active) {
    if (active == active_self_) {
        return;
    }
    const bool was_active = active_in_hierarchy();
    active_self_ = active;
    if (active_in_hierarchy() != was_active) {
        sync_activity();
    }
}

Component& GameObject::attach(std::unique_ptr<Component> component, Copier copier) {
    component->owner_ = this;
    component_hooks_ |= component->hooks_;
    world_->note_objects_changed();
    Component& added = *component;
    components_.push_back(std::move(component));
    copiers_.push_back(std::move(copier));
    if (active_in_hierarchy() && !destroy_pending_) {
        LifecycleDriver::wake(added);
        LifecycleDriver::enable(added);
    }
    return added;
}

// Brings this object's components, then its children's, in line with whether it is active
// in the hierarchy now. Turning on goes parent first (a child may rely on its parent being
// set up); turning off goes children first, the mirror order, as destruction does.
// A hook may switch activity again (a child's on_disable switching its parent back on):
// every step reads the state as it is at that moment, never as it was when the walk began,
// and the nested call has already done what the new state needs. Indices, not iterators:
// a hook may add components or children while this runs.
void GameObject::sync_activity() {
    if (destroyed_) {
        return;
    }
    const auto sync_children = [this] {
        const std::vector<Handle<GameObject>> children = children_;
        for (const Handle<GameObject>& c : children) {
            // A child switched off itself keeps its own (inactive) state whatever we do.
            if (GameObject* child = c.get(); child && child->active_self_) {
                child->sync_activity();
            }
        }
    };
    if (active_in_hierarchy()) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            LifecycleDriver::wake(*components_[i]);
        }
        for (std::size_t i = 0; i < components_.size(); ++i) {
            LifecycleDriver::enable(*components_[i]); // only if active and enabled by now
        }
        sync_children();
        return;
    }
    sync_children();
    for (std::size_t i = components_.size(); i-- > 0;) {
        if (!components_[i]->is_active_and_enabled()) {
            LifecycleDriver::disable(*components_[i]);
        }
    }
}

void GameObject::dont_destroy_on_load() {
    GameObject* root = &transform_.root().game_object();
    if (root != this) {
        world_->log().warning("dont_destroy_on_load on \"" + name +
                              "\", which has a parent: keeping its root \"" + root->name +
                              "\" instead; call it on the root object");
    }
    root->survives_loads_ = true;
}

} // namespace eng
