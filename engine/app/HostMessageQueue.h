#pragma once
#include "engine/core/ObjectId.h"
#include "engine/core/WorldSystem.h"

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;

// Messages from the host application to a named scene object: {object name, operation,
// one text argument}. The host may post from any thread; messages are delivered on the
// main thread at the start of the next frame, in the order posted, so game code never
// runs in parallel with them.
//
// Delivery finds the first active object of that name and calls the operation on each of
// its components that registered it (enabled or not), in component order. A message for
// no active object, or an operation none of its components registered, is logged and
// dropped. An operation that throws anything is logged and the rest are still delivered.
// Messages posted while delivering wait for the next frame.
class HostMessageQueue final : public WorldSystem {
public:
    using Operation = std::function<void(const std::string& argument)>;

    // Any thread.
    void post(std::string object_name, std::string operation, std::string argument);
    std::size_t pending() const;

    // Main thread. Makes `operation` callable on `owner` by host messages; a second
    // registration of the same name replaces the first. The registration ends when the
    // owner is destroyed, so `fn` may capture the owner's `this`.
    void add_operation(const Component& owner, const std::string& operation, Operation fn);
    void remove_operations(const Component& owner);

    void begin_frame(World& world) override;

private:
    struct Message {
        std::string object_name;
        std::string operation;
        std::string argument;
    };
    void deliver(World& world, const Message& message);
    void forget_destroyed();

    mutable std::mutex inbox_mutex_; // guards inbox_ only; everything else is main thread
    std::vector<Message> inbox_;
    std::unordered_map<ObjectId, std::unordered_map<std::string, Operation>> operations_;
};

} // namespace eng
