#include "tests/core/Recorder.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectTable, ReusedSlotGetsNewGenerationSoOldHandlesReadAbsent) {
    eng::World world;
    auto& a = world.create("a");
    const eng::Handle<eng::GameObject> old(&a);
    const eng::ObjectId old_id = a.id();
    world.destroy(a);
    world.tick(0.02f);
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    auto& b = world.create("b"); // likely takes the freed slot
    EXPECT_FALSE(old);
    EXPECT_NE(b.id(), old_id);
    EXPECT_EQ(eng::ObjectDB::get(eng::ObjectId{}), nullptr);
    EXPECT_EQ(eng::ObjectDB::get(eng::ObjectId{1u << 30, 1}), nullptr);
}

TEST(ObjectTable, HandleToComponentReadsAbsentWithItsObject) {
    eng::World world;
    auto& obj = world.create("a");
    auto& c = obj.add_component<eng::Component>();
    const eng::Handle<eng::Component> h(&c);
    EXPECT_EQ(h.get(), &c);
    world.destroy(obj);
    EXPECT_TRUE(h); // still there until the frame ends
    world.tick(0.02f);
    EXPECT_FALSE(h);
}

// The game's singletons: a static handle set when the component wakes.
class Singleton : public eng::Component {
public:
    static inline eng::Handle<Singleton> instance;
    void awake() override { instance = this; }
};

class Keeper : public eng::Component {
public:
    static inline eng::Handle<Keeper> instance;
    void awake() override {
        instance = this;
        game_object().dont_destroy_on_load();
    }
};

TEST(ObjectTable, StaticInstanceReadsAbsentAfterSceneLoadDropsItsObject) {
    eng::World world;
    world.scenes().add("menu", [](eng::World& w) {
        w.create("singleton").add_component<Singleton>();
        w.create("keeper").add_component<Keeper>();
    });
    world.scenes().add("race", [](eng::World& w) { w.create("track"); });
    world.scenes().load("menu");
    world.tick(0.02f);
    ASSERT_TRUE(Singleton::instance);
    ASSERT_TRUE(Keeper::instance);
    const Keeper* keeper = Keeper::instance.get();

    world.scenes().load("race");
    world.tick(0.02f);
    EXPECT_FALSE(Singleton::instance);
    EXPECT_EQ(Keeper::instance.get(), keeper);
    EXPECT_NE(world.find("track"), nullptr);
    EXPECT_EQ(world.find("singleton"), nullptr);
    world.destroy(Keeper::instance->game_object());
    world.tick(0.02f);
    EXPECT_FALSE(Keeper::instance);
}

} // namespace
