#include "engine/core/World.h"

#include "engine/core/Contain.h"
#include "engine/core/LifecycleDriver.h"

#include <algorithm>
#include <limits>
#include <string>
#include <typeinfo>
#include <unordered_set>

namespace eng {

namespace {

// Due time of a destroy that takes effect at the end of this frame.
constexpr double kThisFrame = -std::numeric_limits<double>::infinity();
// Hooks run during a teardown may destroy or make more; the passes stop after this many.
constexpr int kMaxTeardownRounds = 16;

} // namespace

World::World() {
    scheduler_.set_log(&log_);
}

World::~World() {
    // Objects go first: their on_destroy may still talk to the systems (physics, audio).
    destroy_roots(false);
    objects_.clear();
    systems_.clear();
}

GameObject& World::create(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    note_objects_changed();
    GameObject& object = *objects_.back();
    if (parent) {
        object.parent_ = Handle<GameObject>(parent);
        parent->children_.emplace_back(&object);
        reparented(object);
    }
    return object;
}

// Fields and placement only; components follow once every object of the copy exists, so
// that their handles can be pointed at the copies.
GameObject& World::copy_object(const GameObject& original, GameObject* parent) {
    GameObject& copy = create(original.name, parent);
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.active_self_ = original.active_self_;
    copy.transform_.set_local_position(original.transform_.local_position());
    copy.transform_.set_local_rotation(original.transform_.local_rotation());
    copy.transform_.set_local_scale(original.transform_.local_scale());
    return copy;
}

namespace {

// One object of a tree, listed parents before children.
struct TreeEntry {
    const GameObject* object;
    std::size_t parent; // index in the list; kTreeRoot for the tree's root
};
constexpr std::size_t kTreeRoot = std::numeric_limits<std::size_t>::max();

void list_tree(const GameObject& object, std::size_t parent, std::vector<TreeEntry>& out) {
    const std::size_t self = out.size();
    out.push_back(TreeEntry{&object, parent});
    const Transform& t = object.transform();
    for (std::size_t i = 0; i < t.child_count(); ++i) {
        list_tree(t.child(i).game_object(), self, out);
    }
}

} // namespace

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    // The tree as it is before anything is made: the copy may go under the template or
    // one of its children, and must not then be copied into itself.
    std::vector<TreeEntry> tree;
    list_tree(original, kTreeRoot, tree);
    std::vector<GameObject*> copies;
    copies.reserve(tree.size());
    for (const TreeEntry& entry : tree) {
        GameObject* under = entry.parent == kTreeRoot ? parent : copies[entry.parent];
        copies.push_back(&copy_object(*entry.object, under));
    }
    try {
        CloneScope scope;
        for (std::size_t n = 0; n < tree.size(); ++n) {
            const GameObject& from = *tree[n].object;
            GameObject& to = *copies[n];
            scope.map(from.id(), to.id());
            for (std::size_t i = 0; i < from.components_.size(); ++i) {
                std::unique_ptr<Component> c = from.copiers_[i](*from.components_[i]);
                scope.map(from.components_[i]->id(), c->id());
                c->owner_ = &to;
                to.component_hooks_ |= c->hooks_;
                note_objects_changed();
                to.components_.push_back(std::move(c));
                to.copiers_.push_back(from.copiers_[i]);
            }
        }
        scope.redirect();
    } catch (...) {
        discard_copy(copies);
        throw;
    }
    // Wake the copy as if it had just been switched on.
    copies.front()->sync_activity();
    return *copies.front();
}

// Takes a failed copy away again. Nothing of it has woken, so no hook runs. Only the copy
// is freed: this may run inside an on_destroy, whose object (and others torn down with
// it) must stay in memory until its teardown is over.
void World::discard_copy(const std::vector<GameObject*>& copies) {
    GameObject& root = *copies.front();
    mark_destroy_pending(root);
    destroy_now(root);
    const std::unordered_set<const GameObject*> doomed(copies.begin(), copies.end());
    std::vector<std::unique_ptr<GameObject>> dead;
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [&](const auto& o) { return !doomed.count(o.get()); });
    std::move(keep, objects_.end(), std::back_inserter(dead));
    objects_.erase(keep, objects_.end());
    note_objects_changed();
}

void World::destroy(GameObject& object, float delay) {
    if (delay > 0.0f) {
        destroy_queue_.emplace_back(Handle<GameObject>(&object), time_.time() + delay);
        return;
    }
    // Skipped by every phase from now on; the hooks run when the frame ends.
    mark_destroy_pending(object);
    destroy_queue_.emplace_back(Handle<GameObject>(&object), kThisFrame);
}

void World::destroy(Component& component) {
    component.destroy_pending_ = true;
    component_destroy_queue_.emplace_back(&component);
}

void World::mark_destroy_pending(GameObject& object) {
    object.destroy_requested_ = true;
    update_pending(object, true);
}

// An object is doomed while it, or any object above it, was destroyed and the end of the
// frame has not come yet.
void World::update_pending(GameObject& object, bool parent_pending) {
    if (object.destroyed_) {
        return;
    }
    object.destroy_pending_ = object.destroy_requested_ || parent_pending;
    for (const Handle<GameObject>& c : object.children_) {
        if (GameObject* child = c.get()) {
            update_pending(*child, object.destroy_pending_);
        }
    }
}

// The object has a new parent (or none). Put under a doomed parent, it goes with it; taken
// out from under one before the end of the frame, it lives on, unless it was destroyed in
// its own right.
void World::reparented(GameObject& object) {
    if (object.destroyed_) {
        return;
    }
    const bool was_pending = object.destroy_pending_;
    const GameObject* parent = object.parent_.get();
    update_pending(object, parent && parent->destroy_pending_);
    if (!was_pending && object.destroy_pending_) {
        // The parent's teardown takes it along; queued as well, for a parent whose teardown
        // is already past its children.
        destroy_queue_.emplace_back(Handle<GameObject>(&object), kThisFrame);
    } else if (was_pending && !object.destroy_pending_) {
        rescue(object);
    }
}

// What a rescued tree missed while it was doomed: components added meanwhile were not
// woken, and starts that came due were dropped. Delayed calls and routines only waited.
void World::rescue(GameObject& object) {
    if (object.destroy_pending_) {
        return; // destroyed in its own right: it still goes, and its children with it
    }
    if (object.active_in_hierarchy()) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            LifecycleDriver::wake(*object.components_[i]);
        }
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            LifecycleDriver::enable(*object.components_[i]);
        }
    }
    for (const auto& c : object.components_) {
        if (c->live_ && !c->started_) {
            queue_start(*c);
        }
    }
    const std::vector<Handle<GameObject>> children = object.children_;
    for (const Handle<GameObject>& c : children) {
        if (GameObject* child = c.get()) {
            rescue(*child);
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

// By index: a system's hook runs game code (button handlers, trigger callbacks), which may
// add a system; that one takes part from this very walk on. Each hook is contained, as a
// component's is: a system that fails (the game adds systems of its own) is logged, and the
// other systems and the rest of the frame still run.
template <class Fn> void World::for_each_system(const char* hook, Fn&& fn) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        WorldSystem& system = *systems_[i];
        contain(
            log_, [&] { return std::string(typeid(system).name()) + "::" + hook; },
            [&] { fn(system); });
    }
}

// One frame. The order of the steps is the engine's contract with the game.
void World::tick(float real_seconds) {
    // The clock first: every step below reads this frame's delta and step count.
    const int steps = time_.begin_frame(real_seconds);
    // Systems sample the outside world (input clears last frame's presses) before anyone reads it.
    for_each_system("begin_frame", [this](WorldSystem& s) { s.begin_frame(*this); });
    // Components enabled since the last frame start before they take part in any step.
    run_starts();
    // Physics steps: components push forces, then the physics system steps and reports
    // trigger contacts, so triggers always see this step's motion.
    run_fixed_steps(steps);
    // The frame's drawn moment: poses blended between the last two steps, once, so every
    // follower and the renderer see the same picture.
    for_each_system("after_fixed_steps", [this](WorldSystem& s) { s.after_fixed_steps(*this); });
    // Anything enabled during the steps still starts before its first update.
    run_starts();
    run_update_phase(&Component::update, Component::kUpdateHook, "update");
    // Delayed calls and routines act on the state this frame's updates left.
    scheduler_.run_due(time_);
    // After everything moved: cameras and followers read final positions here.
    run_update_phase(&Component::late_update, Component::kLateUpdateHook, "late_update");
    for_each_system("end_frame", [this](WorldSystem& s) { s.end_frame(*this); });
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
        run_update_phase(&Component::fixed_update, Component::kFixedUpdateHook, "fixed_update");
        for_each_system("fixed_step",
                        [this](WorldSystem& s) { s.fixed_step(*this, time_.fixed_delta_time()); });
    }
    time_.end_fixed_steps();
}

template <class Fn> void World::for_each_live(std::uint8_t hooks, Fn&& fn) {
    // A snapshot: objects made during the phase wait for the next one, and each entry is
    // checked again before its call, since an earlier call may disable or destroy it.
    // Pointers stay valid because nothing is freed before flush_destroyed (a failed
    // instantiate frees its own copy only, which no snapshot holds).
    std::vector<Component*> list = std::move(snapshot_);
    list.clear();
    if (hooked_version_ != objects_version_) {
        hooked_.clear();
        for (const auto& o : objects_) {
            if (o->component_hooks_ != 0) {
                hooked_.push_back(o.get());
            }
        }
        hooked_version_ = objects_version_;
    }
    for (const GameObject* o : hooked_) {
        if (o->destroy_pending_ || (o->component_hooks_ & hooks) == 0) {
            continue;
        }
        for (const auto& c : o->components_) {
            if ((c->hooks_ & hooks) != 0 && c->live_ && c->started_ && !c->destroy_pending_) {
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

void World::run_update_phase(void (Component::*hook)(), std::uint8_t flag, const char* name) {
    for_each_live(flag, [&](Component& c) { LifecycleDriver::call(c, name, hook); });
}

void World::flush_destroyed() {
    // on_destroy may destroy more; keep going until the queues settle.
    for (int round = 0; round < kMaxTeardownRounds; ++round) {
        std::vector<Handle<Component>> components;
        components.swap(component_destroy_queue_);
        // Handles, not pointers: each teardown below may end objects listed after it.
        std::vector<std::pair<Handle<GameObject>, double>> objects;
        const double now = time_.time();
        std::erase_if(destroy_queue_, [&](const auto& entry) {
            if (!entry.first) {
                return true;
            }
            if (entry.second > now) {
                return false;
            }
            objects.push_back(entry);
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
        for (const auto& [handle, due] : objects) {
            GameObject* o = handle.get();
            if (!o || o->destroyed_) {
                continue;
            }
            if (due == kThisFrame && !o->destroy_pending_) {
                continue; // taken out from under a doomed parent: it lives on
            }
            mark_destroy_pending(*o);
            destroy_now(*o);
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
        // A child that an earlier hook took out of this tree is no longer this one's to end.
        if (GameObject* child = it->get();
            child && !child->destroyed_ && child->parent_.get() == &object) {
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

// Frees every object whose hooks have run; their handles read absent after this. Only
// where no teardown is under way: the flush, a scene load and the world's end call it
// between teardowns, never from inside one.
void World::release_destroyed() {
    std::vector<std::unique_ptr<GameObject>> dead;
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [](const auto& o) { return !o->destroyed_; });
    std::move(keep, objects_.end(), std::back_inserter(dead));
    objects_.erase(keep, objects_.end());
    note_objects_changed();
    dead.clear();
}

void World::apply_scene_load() {
    const int index = scenes_.take_due_load();
    if (index < 0) {
        return;
    }
    destroy_roots(true);
    for_each_system("on_scene_unload", [this](WorldSystem& s) { s.on_scene_unload(*this); });
    scenes_.set_active(index);
    // A builder that fails leaves what it built so far; the game goes on with that.
    contain(
        log_, [&] { return "the builder of scene \"" + scenes_.active_name() + "\""; },
        [&] { scenes_.builder(index)(*this); });
}

// Tears down every root (but the ones kept across loads, when asked). All of them are
// marked before any hook runs, so that objects torn down later do not hear from earlier
// ones: no trigger exit passes between two objects that are both on their way out.
// Objects the hooks make, or take out of a doomed tree, go in a further round.
void World::destroy_roots(bool keep_survivors) {
    for (int round = 0; round < kMaxTeardownRounds; ++round) {
        std::vector<Handle<GameObject>> roots;
        for (const auto& o : objects_) {
            if (!o->parent_ && !o->destroyed_ && !(keep_survivors && o->survives_loads_)) {
                roots.emplace_back(o.get());
            }
        }
        if (roots.empty()) {
            break;
        }
        for (const Handle<GameObject>& r : roots) {
            if (GameObject* root = r.get()) {
                mark_destroy_pending(*root);
            }
        }
        for (const Handle<GameObject>& r : roots) {
            if (GameObject* root = r.get(); root && !root->destroyed_) {
                destroy_now(*root);
            }
        }
        release_destroyed();
    }
}

} // namespace eng
