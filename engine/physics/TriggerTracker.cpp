#include "engine/physics/TriggerTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <exception>
#include <tuple>

namespace eng {

namespace {

bool id_less(ObjectId x, ObjectId y) {
    return std::tie(x.index, x.generation) < std::tie(y.index, y.generation);
}

// A side takes part in a delivery while its collider is live and not on its way out.
bool takes_part(const Collider* c) {
    return c && c->is_active_and_enabled() && !c->is_destroy_pending();
}

void call_hook(Component& c, void (Component::*hook)(Collider&), Collider& other) {
    try {
        (c.*hook)(other);
    } catch (const std::exception& e) {
        // A failing callback ends that callback only; the step and the other calls go on.
        c.world().log().error("trigger callback on \"" + c.game_object().name +
                              "\" failed: " + e.what());
    }
}

} // namespace

bool TriggerTracker::before(const Contact& x, const Contact& y) {
    if (x.a.id() != y.a.id()) {
        return id_less(x.a.id(), y.a.id());
    }
    return id_less(x.b.id(), y.b.id());
}

void TriggerTracker::add_overlap(Collider& a, Collider& b) {
    if (&a == &b) {
        return;
    }
    // The trigger's side hears first; between two triggers, the older collider's side.
    const bool a_first =
        a.is_trigger() != b.is_trigger() ? a.is_trigger() : id_less(a.id(), b.id());
    Contact c;
    c.a = a_first ? Handle<Collider>(&a) : Handle<Collider>(&b);
    c.b = a_first ? Handle<Collider>(&b) : Handle<Collider>(&a);
    found_.push_back(c);
}

TriggerTracker::Contact* TriggerTracker::find(const Contact& key) {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key, before);
    return (it != touching_.end() && !before(key, *it)) ? &*it : nullptr;
}

void TriggerTracker::deliver() {
    std::vector<Contact> now;
    now.swap(found_);
    std::sort(now.begin(), now.end(), before);
    now.erase(std::unique(now.begin(), now.end(),
                          [](const Contact& x, const Contact& y) {
                              return !before(x, y) && !before(y, x);
                          }),
              now.end());

    std::vector<Contact> enters, stays, exits;
    std::size_t i = 0, j = 0;
    while (i < now.size() || j < touching_.size()) {
        if (j == touching_.size() || (i < now.size() && before(now[i], touching_[j]))) {
            enters.push_back(now[i++]);
        } else if (i == now.size() || before(touching_[j], now[i])) {
            exits.push_back(touching_[j++]);
        } else {
            now[i].announced = touching_[j++].announced;
            stays.push_back(now[i++]);
        }
    }
    touching_ = std::move(now);

    // Callbacks below may make colliders leave, which erases their pairs from touching_:
    // enter and stay look each pair up again and skip the ones that are gone.
    for (const Contact& c : exits) {
        if (c.announced) {
            send(Kind::Exit, c, false);
        }
    }
    for (const Contact& c : enters) {
        if (Contact* live = find(c)) {
            live->announced = true;
            send(Kind::Enter, c, true);
        }
    }
    for (const Contact& c : stays) {
        if (find(c)) {
            send(Kind::Stay, c, true);
        }
    }
}

void TriggerTracker::forget(const Collider& leaving, bool announce) {
    const ObjectId id = leaving.id();
    const auto involves = [id](const Contact& c) { return c.a.id() == id || c.b.id() == id; };
    std::erase_if(found_, involves);
    std::vector<Contact> ended;
    std::erase_if(touching_, [&](const Contact& c) {
        if (!involves(c)) {
            return false;
        }
        if (c.announced) {
            ended.push_back(c);
        }
        return true;
    });
    if (!announce) {
        return;
    }
    const Handle<Collider> gone(&leaving);
    for (const Contact& c : ended) {
        const Handle<Collider>& survivor = c.a.id() == id ? c.b : c.a;
        if (Collider* s = survivor.get(); takes_part(s)) {
            notify(Kind::Exit, *s, gone, false);
        }
    }
}

void TriggerTracker::send(Kind kind, const Contact& contact, bool need_both_enabled) {
    const auto usable = [&](const Collider* c) {
        return need_both_enabled ? takes_part(c) : c != nullptr;
    };
    Collider* a = contact.a.get();
    Collider* b = contact.b.get();
    if (!usable(a) || !usable(b)) {
        return;
    }
    if (takes_part(a)) {
        notify(kind, *a, contact.b, need_both_enabled);
    }
    // The first side's callbacks may have switched either collider off.
    a = contact.a.get();
    b = contact.b.get();
    if (usable(a) && takes_part(b)) {
        notify(kind, *b, contact.a, need_both_enabled);
    }
}

void TriggerTracker::notify(Kind kind, Collider& self, const Handle<Collider>& other,
                            bool need_other_enabled) {
    void (Component::*hook)(Collider&) = kind == Kind::Enter  ? &Component::on_trigger_enter
                                         : kind == Kind::Stay ? &Component::on_trigger_stay
                                                              : &Component::on_trigger_exit;
    // The collider's object hears it, and so does its body's object when that is another
    // (a vehicle's root learns what its child colliders touch).
    std::vector<Handle<GameObject>> targets{Handle<GameObject>(&self.game_object())};
    if (const Rigidbody* body = self.attached_rigidbody();
        body && &body->game_object() != &self.game_object()) {
        targets.emplace_back(&body->game_object());
    }
    const Handle<Collider> self_handle(&self);
    for (const Handle<GameObject>& target : targets) {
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
            Collider* o = other.get();
            if (!o || (need_other_enabled && !takes_part(o)) || !takes_part(self_handle.get())) {
                return;
            }
            Component* c = h.get();
            if (c && c->is_active_and_enabled() && !c->is_destroy_pending()) {
                call_hook(*c, hook, *o);
            }
        }
    }
}

} // namespace eng
