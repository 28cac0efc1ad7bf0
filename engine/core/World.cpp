#include "engine/core/World.h"

#include "engine/core/LifecycleDriver.h"

#include <algorithm>
#include <limits>

namespace eng {

World::World() {
    scheduler_.set_log(&log_);
}

World::~World() {
    // Objects go first: their on_destroy may still talk to the systems (physics, audio).
    std::vector<Handle<GameObject>> roots;
    for (const auto& o : objects_) {
        if (!o->parent_) {
            roots.emplace_back(o.get());
        }
    }
    // Mark every root first, so objects torn down later do not hear from earlier ones
    // (a trigger exit from a collider that is already gone, say).
    for (const Handle<GameObject>& r : roots) {
        if (GameObject* root = r.get(); root && !root->destroyed_) {
            mark_destroy_pending(*root);
        }
    }
    for (const Handle<GameObject>& r : roots) {
        if (GameObject* root = r.get(); root && !root->destroyed_) {
            destroy_now(*root);
        }
    }
    release_destroyed();
    objects_.clear();
    systems_.clear();
}

GameObject& World::create(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) {
        object.parent_ = Handle<GameObject>(parent);
        parent->children_.emplace_back(&object);
    }
    return object;
}

// Copies fields and the hierarchy only; components follow once every object of the copy
// exists, so that their handles can be pointed at the copies.
GameObject& World::copy_tree(const GameObject& original, GameObject* parent) {
    // The child list is read before the copy exists: copying an object under itself
    // must not copy the copy.
    std::vector<const GameObject*> children;
    for (const Handle<GameObject>& c : original.children_) {
        if (const GameObject* child = c.get()) {
            children.push_back(child);
        }
    }
    GameObject& copy = create(original.name, parent);
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.active_self_ = original.active_self_;
    copy.transform_.set_local_position(original.transform_.local_position());
    copy.transform_.set_local_rotation(original.transform_.local_rotation());
    copy.transform_.set_local_scale(original.transform_.local_scale());
    for (const GameObject* child : children) {
        copy_tree(*child, &copy);
    }
    return copy;
}

namespace {
void pair_trees(const GameObject& original, GameObject& copy,
                std::vector<std::pair<const GameObject*, GameObject*>>& out) {
    out.emplace_back(&original, &copy);
    const std::size_t n =
        std::min(original.transform().child_count(), copy.transform().child_count());
    for (std::size_t i = 0; i < n; ++i) {
        pair_trees(original.transform().child(i).game_object(),
                   copy.transform().child(i).game_object(), out);
    }
}
} // namespace

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    GameObject& copy = copy_tree(original, parent);
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    pair_trees(original, copy, pairs);
    try {
        CloneScope scope;
        for (auto& [from, to] : pairs) {
            scope.map(from->id(), to->id());
            for (std::size_t i = 0; i < from->components_.size(); ++i) {
                std::unique_ptr<Component> c = from->copiers_[i](*from->components_[i]);
                scope.map(from->components_[i]->id(), c->id());
                c->owner_ = to;
                to->components_.push_back(std::move(c));
                to->copiers_.push_back(from->copiers_[i]);
            }
        }
        scope.redirect();
    } catch (...) {
        // Nothing of the copy has woken; take it away again and let the caller know.
        mark_destroy_pending(copy);
        destroy_now(copy);
        release_destroyed();
        throw;
    }
    // Wake the copy as if it had just been switched on.
    copy.propagate_activity(false);
    return copy;
}

void World::destroy(GameObject& object, float delay) {
    if (delay > 0.0f) {
        destroy_queue_.emplace_back(Handle<GameObject>(&object), time_.time() + delay);
        return;
    }
    // Skipped by every phase from now on; the hooks run when the frame ends.
    mark_destroy_pending(object);
    destroy_queue_.emplace_back(Handle<GameObject>(&object),
                                -std::numeric_limits<double>::infinity());
}

void World::destroy(Component& component) {
    component.destroy_pending_ = true;
    component_destroy_queue_.emplace_back(&component);
}

void World::mark_destroy_pending(GameObject& object) {
    object.destroy_pending_ = true;
    for (const Handle<GameObject>& c : object.children_) {
        if (GameObject* child = c.get()) {
            mark_destroy_pending(*child);
        }
    }
}

GameObject* World::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->name == name && !o->destroy_pending_ && o->active_in_hierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->tag == tag && !o->destroy_pending_ && o->active_in_hierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->tag == tag && !o->destroy_pending_ && o->active_in_hierarchy()) {
            out.push_back(o.get());
        }
    }
    return out;
}

// One frame. The order of the steps is the engine's contract with the game.
void World::tick(float real_seconds) {
    // The clock first: every step below reads this frame's delta and step count.
    const int steps = time_.begin_frame(real_seconds);
    // Systems sample the outside world (input clears last frame's presses) before anyone reads it.
    for (auto& s : systems_) {
        s->begin_frame(*this);
    }
    // Components enabled since the last frame start before they take part in any step.
    run_starts();
    // Physics steps: components push forces, then the physics system steps and reports
    // trigger contacts, so triggers always see this step's motion.
    run_fixed_steps(steps);
    // Anything enabled during the steps still starts before its first update.
    run_starts();
    run_update_phase(&Component::update, "update");
    // Delayed calls and routines act on the state this frame's updates left.
    scheduler_.run_due(time_);
    // After everything moved: cameras and followers read final positions here.
    run_update_phase(&Component::late_update, "late_update");
    for (auto& s : systems_) {
        s->end_frame(*this);
    }
    // Destruction waits until no phase is walking the object lists any more.
    flush_destroyed();
    // Last, so the old scene finished its frame and the new one wakes before the next.
    apply_scene_load();
}

void World::queue_start(Component& component) {
    pending_starts_.emplace_back(&component);
}

void World::run_starts() {
    // A start may enable further components; they start in this same pass.
    while (!pending_starts_.empty()) {
        std::vector<Handle<Component>> due;
        due.swap(pending_starts_);
        for (const Handle<Component>& h : due) {
            Component* c = h.get();
            // Disabled again before its start: it is queued anew when it is next enabled.
            if (c && !c->is_destroy_pending()) {
                LifecycleDriver::start(*c);
            }
        }
    }
}

void World::run_fixed_steps(int steps) {
    for (int i = 0; i < steps; ++i) {
        time_.begin_fixed_step();
        run_starts();
        run_update_phase(&Component::fixed_update, "fixed_update");
        for (auto& s : systems_) {
            s->fixed_step(*this, time_.fixed_delta_time());
        }
    }
    time_.end_fixed_steps();
}

template <class Fn> void World::for_each_live(Fn&& fn) {
    // A snapshot: objects made during the phase wait for the next one, and each entry is
    // checked again before its call, since an earlier call may disable or destroy it.
    // Pointers stay valid because nothing is freed before flush_destroyed.
    std::vector<Component*> list = std::move(snapshot_);
    list.clear();
    for (const auto& o : objects_) {
        if (o->destroy_pending_) {
            continue;
        }
        for (const auto& c : o->components_) {
            if (c->live_ && c->started_ && !c->destroy_pending_) {
                list.push_back(c.get());
            }
        }
    }
    for (Component* c : list) {
        if (c->live_ && !c->is_destroy_pending()) {
            fn(*c);
        }
    }
    snapshot_ = std::move(list);
}

void World::run_update_phase(void (Component::*hook)(), const char* name) {
    for_each_live([&](Component& c) { LifecycleDriver::call(c, name, hook); });
}

void World::flush_destroyed() {
    // on_destroy may destroy more; keep going until the queues settle.
    for (int round = 0; round < 16; ++round) {
        std::vector<Handle<Component>> components;
        components.swap(component_destroy_queue_);
        std::vector<GameObject*> objects;
        const double now = time_.time();
        std::erase_if(destroy_queue_, [&](const auto& entry) {
            GameObject* o = entry.first.get();
            if (!o) {
                return true;
            }
            if (entry.second > now) {
                return false;
            }
            objects.push_back(o);
            return true;
        });
        if (components.empty() && objects.empty()) {
            break;
        }
        for (const Handle<Component>& h : components) {
            if (Component* c = h.get(); c && !c->game_object().destroyed_) {
                GameObject& owner = c->game_object();
                LifecycleDriver::destroy(*c);
                auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                                       [&](const auto& p) { return p.get() == c; });
                const auto index = it - owner.components_.begin();
                owner.components_.erase(it);
                owner.copiers_.erase(owner.copiers_.begin() + index);
            }
        }
        for (GameObject* o : objects) {
            if (Handle<GameObject>(o) && !o->destroyed_) {
                mark_destroy_pending(*o);
                destroy_now(*o);
            }
        }
        release_destroyed();
    }
}

// Children first, then the object itself: each component's on_disable, then on_destroy.
void World::destroy_now(GameObject& object) {
    object.destroy_pending_ = true;
    object.destroyed_ = true;
    const std::vector<Handle<GameObject>> children = object.children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* child = it->get(); child && !child->destroyed_) {
            destroy_now(*child);
        }
    }
    for (std::size_t i = object.components_.size(); i-- > 0;) {
        LifecycleDriver::disable(*object.components_[i]);
    }
    for (std::size_t i = object.components_.size(); i-- > 0;) {
        LifecycleDriver::destroy(*object.components_[i]);
    }
    if (GameObject* parent = object.parent_.get()) {
        std::erase(parent->children_, Handle<GameObject>(&object));
    }
}

void World::release_destroyed() {
    // One pass frees every object whose hooks have run; their handles read absent after this.
    std::vector<std::unique_ptr<GameObject>> dead;
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [](const auto& o) { return !o->destroyed_; });
    std::move(keep, objects_.end(), std::back_inserter(dead));
    objects_.erase(keep, objects_.end());
    dead.clear();
}

void World::apply_scene_load() {
    const int index = scenes_.take_due_load();
    if (index < 0) {
        return;
    }
    std::vector<Handle<GameObject>> doomed;
    for (const auto& o : objects_) {
        if (!o->parent_ && !o->survives_loads_) {
            doomed.emplace_back(o.get());
        }
    }
    for (const Handle<GameObject>& h : doomed) {
        if (GameObject* o = h.get(); o && !o->destroyed_) {
            mark_destroy_pending(*o);
            destroy_now(*o);
        }
    }
    release_destroyed();
    for (auto& s : systems_) {
        s->on_scene_unload(*this);
    }
    scenes_.set_active(index);
    scenes_.builder(index)(*this);
}

} // namespace eng
