#include "engine/physics/TriggerTracker.h"

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <iterator>

namespace eng {

namespace {

// A side takes part in a delivery, and a listener hears it, while it is live and not on
// its way out.
bool takes_part(const Component* c) {
    return c && c->is_active_and_enabled() && !c->is_destroy_pending();
}

void call_hook(Component& c, void (Component::*hook)(Collider&), Collider& other) {
    contain(
        c.world().log(), [&] { return "trigger callback on \"" + c.game_object().name + "\""; },
        [&] { (c.*hook)(other); });
}

// The objects that hear a collider's events: its own, and its body's when that is another
// (a vehicle's root learns what its child colliders touch).
std::vector<Handle<GameObject>> hearers(const Collider& c) {
    std::vector<Handle<GameObject>> out{Handle<GameObject>(&c.game_object())};
    if (const Rigidbody* body = c.attached_rigidbody();
        body && &body->game_object() != &c.game_object()) {
        out.emplace_back(&body->game_object());
    }
    return out;
}

} // namespace

void TriggerTracker::add_overlap(Collider& a, Collider& b) {
    if (&a == &b) {
        return;
    }
    // The trigger's side hears first; between two triggers, the older collider's side.
    const bool a_first =
        a.is_trigger() != b.is_trigger() ? a.is_trigger() : a.creation_order() < b.creation_order();
    Collider& first = a_first ? a : b;
    Collider& second = a_first ? b : a;
    Contact c;
    c.key = Key{first.creation_order(), second.creation_order()};
    c.a.collider = Handle<Collider>(&first);
    c.b.collider = Handle<Collider>(&second);
    found_.push_back(std::move(c));
}

TriggerTracker::Contact* TriggerTracker::find(const Key& key) {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Contact& c, const Key& k) { return c.key < k; });
    return (it != touching_.end() && it->key == key) ? &*it : nullptr;
}

void TriggerTracker::deliver() {
    std::vector<Contact> now;
    now.swap(found_);
    std::sort(now.begin(), now.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });
    now.erase(std::unique(now.begin(), now.end(),
                          [](const Contact& x, const Contact& y) { return x.key == y.key; }),
              now.end());

    // Pairs of the last step that are gone exit; those still touching keep what their sides
    // heard, and hear a stay if they had heard the enter before this step.
    struct Kept {
        Key key;
        bool a_stays;
        bool b_stays;
    };
    std::vector<Contact> exits;
    std::vector<Kept> kept;
    std::size_t j = 0;
    for (Contact& c : now) {
        while (j < touching_.size() && touching_[j].key < c.key) {
            exits.push_back(std::move(touching_[j++]));
        }
        if (j < touching_.size() && touching_[j].key == c.key) {
            Contact& old = touching_[j++];
            c.a.entered = old.a.entered;
            c.b.entered = old.b.entered;
            c.a.heard = std::move(old.a.heard);
            c.b.heard = std::move(old.b.heard);
            kept.push_back(Kept{c.key, c.a.entered, c.b.entered});
        }
    }
    while (j < touching_.size()) {
        exits.push_back(std::move(touching_[j++]));
    }
    touching_ = std::move(now);
    std::vector<Key> keys;
    keys.reserve(touching_.size());
    for (const Contact& c : touching_) {
        keys.push_back(c.key);
    }

    // Callbacks below may make colliders leave, which erases their pairs from touching_:
    // enter and stay look each pair up again before every call.
    for (const Contact& c : exits) {
        exit(c.a, c.b.collider);
        exit(c.b, c.a.collider);
    }
    for (const Key& key : keys) {
        enter(key, true);
        enter(key, false);
    }
    for (const Kept& k : kept) {
        if (k.a_stays) {
            stay(k.key, true);
        }
        if (k.b_stays) {
            stay(k.key, false);
        }
    }
}

void TriggerTracker::enter(const Key& key, bool first_side) {
    Contact* contact = find(key);
    if (!contact) {
        return;
    }
    Side& side = first_side ? contact->a : contact->b;
    const Handle<Collider> self = side.collider;
    const Handle<Collider> other = (first_side ? contact->b : contact->a).collider;
    if (side.entered || !takes_part(self.get()) || !takes_part(other.get())) {
        return;
    }
    side.entered = true;
    for (const Handle<GameObject>& target : hearers(*self.get())) {
        GameObject* object = target.get();
        if (!object || object->is_destroy_pending() || !object->active_in_hierarchy()) {
            continue;
        }
        // A snapshot: a callback may add components, which moves the list.
        std::vector<Handle<Component>> listeners;
        for (const auto& c : object->components()) {
            listeners.emplace_back(c.get());
        }
        for (const Handle<Component>& h : listeners) {
            contact = find(key);
            if (!contact || !takes_part(self.get()) || !takes_part(other.get())) {
                return;
            }
            Component* c = h.get();
            if (takes_part(c)) {
                // Noted first: if this very call ends the pair, the exit is owed to it.
                (first_side ? contact->a : contact->b).heard.push_back(h);
                call_hook(*c, &Component::on_trigger_enter, *other.get());
            }
        }
    }
}

void TriggerTracker::stay(const Key& key, bool first_side) {
    // By index, looked up again each time: a callback may end the pair.
    for (std::size_t i = 0;; ++i) {
        Contact* contact = find(key);
        if (!contact) {
            return;
        }
        const Side& side = first_side ? contact->a : contact->b;
        Collider* self = side.collider.get();
        Collider* other = (first_side ? contact->b : contact->a).collider.get();
        if (i >= side.heard.size() || !takes_part(self) || !takes_part(other)) {
            return;
        }
        if (Component* c = side.heard[i].get(); takes_part(c)) {
            call_hook(*c, &Component::on_trigger_stay, *other);
        }
    }
}

// To every listener of `self` that heard the enter, while `other` still exists (it may be
// leaving the simulation, or pending destruction). A listener that has been switched off
// since (or whose collider is leaving) still hears it: it closes the enter it heard, so a
// listener that counts who is inside never counts anyone twice. Only one on its way out
// hears nothing more.
void TriggerTracker::exit(const Side& self, const Handle<Collider>& other) {
    for (const Handle<Component>& h : self.heard) {
        Collider* o = other.get();
        if (!o) {
            return;
        }
        if (Component* c = h.get(); c && !c->is_destroy_pending()) {
            call_hook(*c, &Component::on_trigger_exit, *o);
        }
    }
}

void TriggerTracker::forget(const Collider& leaving, bool announce) {
    const ObjectId id = leaving.id();
    const auto involves = [id](const Contact& c) {
        return c.a.collider.id() == id || c.b.collider.id() == id;
    };
    std::erase_if(found_, involves);
    const auto gone = std::stable_partition(touching_.begin(), touching_.end(),
                                            [&](const Contact& c) { return !involves(c); });
    std::vector<Contact> ended(std::make_move_iterator(gone),
                               std::make_move_iterator(touching_.end()));
    touching_.erase(gone, touching_.end());
    if (!announce) {
        return;
    }
    // The survivor first, as when the pair comes apart in a step; then the leaver's side,
    // so that it too hears an exit for the enter it heard.
    const Handle<Collider> leaver(&leaving);
    for (const Contact& c : ended) {
        const bool a_leaves = c.a.collider.id() == id;
        exit(a_leaves ? c.b : c.a, leaver);
        exit(a_leaves ? c.a : c.b, a_leaves ? c.b.collider : c.a.collider);
    }
}

} // namespace eng
