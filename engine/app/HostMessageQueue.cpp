/*
 * Carries host messages from the posting threads to component operations on the main thread.
 * post() appends to a locked inbox; begin_frame() takes the whole inbox, discards the operations
 * of destroyed components and delivers the messages one by one. Operations are stored by component
 * id and then by name, and are looked up only at delivery, so one registered after a message was
 * posted can still receive it.
 */
#include "engine/app/HostMessageQueue.h"

#include "engine/core/Component.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectDB.h"
#include "engine/core/World.h"

#include <utility>

namespace eng {

void HostMessageQueue::post(std::string object_name, std::string operation, std::string argument) {
    std::lock_guard lock(inbox_mutex_);
    inbox_.push_back({std::move(object_name), std::move(operation), std::move(argument)});
}

std::size_t HostMessageQueue::pending() const {
    std::lock_guard lock(inbox_mutex_);
    return inbox_.size();
}

void HostMessageQueue::add_operation(const Component& owner, const std::string& operation,
                                     Operation fn) {
    operations_[owner.id()][operation] = std::move(fn);
}

void HostMessageQueue::remove_operations(const Component& owner) {
    operations_.erase(owner.id());
}

void HostMessageQueue::begin_frame(World& world) {
    std::vector<Message> batch;
    {
        // The lock covers only the swap. Holding it during delivery would deadlock as soon as an
        // operation called post(), because std::mutex is not recursive.
        std::lock_guard lock(inbox_mutex_);
        batch.swap(inbox_);
    }
    if (batch.empty()) {
        return;
    }
    // Comes after the empty check, so frames without messages skip the scan and stale entries wait
    // in the table until the next batch.
    forget_destroyed();
    for (const Message& message : batch) {
        deliver(world, message);
    }
}

void HostMessageQueue::deliver(World& world, const Message& message) {
    const std::string where = "\"" + message.object_name + "\"." + message.operation;
    GameObject* target = world.find(message.object_name);
    if (!target) {
        world.log().warning("Host message " + where + " dropped: no active object is named \"" +
                            message.object_name + "\"");
        return;
    }
    // Collect first: an operation may add or remove components of the target.
    std::vector<std::pair<Handle<Component>, Operation>> calls;
    for (const auto& component : target->components()) {
        auto table = operations_.find(component->id());
        if (table == operations_.end()) {
            continue;
        }
        auto op = table->second.find(message.operation);
        if (op != table->second.end()) {
            // Copies the function, so an operation that replaces or removes registrations cannot
            // destroy one that is about to run. An operation removed this way still runs for the
            // current message if its owner is alive.
            calls.emplace_back(Handle<Component>(*component), op->second);
        }
    }
    if (calls.empty()) {
        world.log().warning("Host message " + where + " dropped: no component of \"" +
                            message.object_name + "\" registered that operation");
        return;
    }
    for (auto& call : calls) {
        // Named, not bound: a lambda may not capture a structured binding on every compiler.
        const Handle<Component>& owner = call.first;
        auto& fn = call.second;
        if (!owner) {
            continue; // destroyed by an earlier operation of this message
        }
        // A failed operation ends there; the message's other operations and the rest of
        // the batch are still delivered.
        contain(world.log(), "Host message " + where, [&, &call = fn] { call(message.argument); });
    }
}

void HostMessageQueue::forget_destroyed() {
    // The table holds ids and not pointers, so an entry can outlive its component and be
    // recognised here by a lookup that finds nothing.
    std::erase_if(operations_,
                  [](const auto& entry) { return ObjectDB::get(entry.first) == nullptr; });
}

} // namespace eng
