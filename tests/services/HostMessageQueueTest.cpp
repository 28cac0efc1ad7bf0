/*
 * Follows messages from a host's post() to the handlers that components register. Posting only
 * queues a message; the next world tick delivers it, before any component updates, to the first
 * active object of the given name. What can't be delivered, or throws, becomes a log line and is
 * gone. The fixture collects those lines, so tests compare what receivers got with what was
 * logged.
 */
#include "engine/app/HostMessageQueue.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A component the host talks to, in the way the ad bridge registers its operations.
class Receiver final : public eng::Component {
public:
    std::vector<std::string> got;
    std::string label = "r";
    void awake() override {
        // The queue system must already be in the world when a receiver is added, as it is looked
        // up here without a check. The fixture adds it as a member, ahead of any test body.
        auto& queue = *world().system<eng::HostMessageQueue>();
        // The handler is registered under its component, and the label is read on delivery, so a
        // test may change it after the component is added.
        queue.add_operation(*this, "ReceiveRewardFromAndroid",
                            [this](const std::string& arg) { got.push_back(label + ":" + arg); });
        queue.add_operation(*this, "Explode",
                            [](const std::string&) { throw std::runtime_error("boom"); });
    }
};

// Records what each frame's update saw, to show delivery happens between frames.
class FrameProbe final : public eng::Component {
public:
    // Must be set before the first frame, since update() uses it unchecked.
    Receiver* receiver = nullptr;
    std::vector<std::size_t> seen;
    void update() override { seen.push_back(receiver->got.size()); }
};

class HostMessageQueueTest : public ::testing::Test {
protected:
    HostMessageQueueTest() {
        // Keeps lines of every level, so a test that counts them also notices an unexpected one.
        world.log().set_sink(
            [this](std::string_view, std::string_view line) { logged.emplace_back(line); });
    }
    void frame() { world.tick(1.0f / 60.0f); }

    eng::World world;
    // Declared after the world because it is created from it.
    eng::HostMessageQueue& queue = world.add_system<eng::HostMessageQueue>();
    std::vector<std::string> logged;
};

TEST_F(HostMessageQueueTest, MessagesArriveAtTheNextFrameStartInOrder) {
    auto& bridge = world.create("AdBridge");
    auto& receiver = bridge.add_component<Receiver>();
    auto& probe = bridge.add_component<FrameProbe>();
    probe.receiver = &receiver;

    queue.post("AdBridge", "ReceiveRewardFromAndroid", "Reward");
    queue.post("AdBridge", "ReceiveRewardFromAndroid", "fail");
    EXPECT_TRUE(receiver.got.empty()) << "never inside the poster's call";
    frame();
    // A second frame shows that a delivered message does not come again: the probe sees 2 both
    // times, not 2 and then 4.
    frame();
    EXPECT_EQ(receiver.got, (std::vector<std::string>{"r:Reward", "r:fail"}));
    EXPECT_EQ(probe.seen, (std::vector<std::size_t>{2, 2})) << "delivered before updates";
    EXPECT_EQ(queue.pending(), 0u);
}

TEST_F(HostMessageQueueTest, EveryRegisteredComponentOfTheFirstActiveObjectHearsIt) {
    auto& hidden = world.create("AdBridge");
    auto& hidden_receiver = hidden.add_component<Receiver>();
    // Hidden only after its receiver has registered, so being inactive is the one reason it is
    // passed over.
    hidden.set_active(false);
    auto& live = world.create("AdBridge");
    auto& first = live.add_component<Receiver>();
    auto& second = live.add_component<Receiver>();
    second.label = "s";
    second.set_enabled(false); // disabled components still receive messages

    queue.post("AdBridge", "ReceiveRewardFromAndroid", "Reward");
    frame();
    EXPECT_TRUE(hidden_receiver.got.empty());
    EXPECT_EQ(first.got, (std::vector<std::string>{"r:Reward"}));
    EXPECT_EQ(second.got, (std::vector<std::string>{"s:Reward"}));
}

TEST_F(HostMessageQueueTest, UndeliverableMessagesAreLoggedAndDropped) {
    auto& receiver = world.create("AdBridge").add_component<Receiver>();
    queue.post("NoSuchObject", "ReceiveRewardFromAndroid", "Reward");
    queue.post("AdBridge", "NoSuchOperation", "x");
    queue.post("AdBridge", "Explode", "");
    // Posted last, behind three that fail in different ways, to show that none of them holds up
    // the rest.
    queue.post("AdBridge", "ReceiveRewardFromAndroid", "after");
    frame();
    EXPECT_EQ(receiver.got, (std::vector<std::string>{"r:after"})) << "the queue goes on";
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("no active object is named \"NoSuchObject\""), std::string::npos);
    EXPECT_NE(logged[1].find("NoSuchOperation"), std::string::npos);
    EXPECT_NE(logged[2].find("boom"), std::string::npos);
    frame();
    EXPECT_EQ(logged.size(), 3u) << "dropped messages are not retried";
}

TEST_F(HostMessageQueueTest, DestroyedReceiverNoLongerRegistersAnything) {
    auto& bridge = world.create("AdBridge");
    bridge.add_component<Receiver>();
    world.destroy(bridge);
    frame();
    // The name is found again, so the message fails for want of the operation and not of the
    // object. A handler left over from the destroyed receiver would be called with a dangling
    // pointer.
    world.create("AdBridge"); // a new object of that name, without the operation
    queue.post("AdBridge", "ReceiveRewardFromAndroid", "Reward");
    frame();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("registered"), std::string::npos);
}

TEST_F(HostMessageQueueTest, PostingFromOtherThreadsLosesNothing) {
    auto& receiver = world.create("AdBridge").add_component<Receiver>();
    std::vector<std::thread> hosts;
    // Four threads with 250 posts each make the 1000 expected at the end.
    for (int t = 0; t < 4; ++t) {
        hosts.emplace_back([this] {
            for (int i = 0; i < 250; ++i) {
                queue.post("AdBridge", "ReceiveRewardFromAndroid", "x");
            }
        });
    }
    for (int f = 0; f < 5; ++f) {
        frame(); // frames run while the host threads post
    }
    for (auto& host : hosts) {
        // All posts must be done before the last frame, or a late one would still be waiting when
        // the total is checked.
        host.join();
    }
    frame();
    EXPECT_EQ(receiver.got.size(), 1000u);
}

} // namespace
