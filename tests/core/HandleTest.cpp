/*
 * Checks that a handle reads as absent once its object is gone, and that copying an object tree
 * redirects the handles inside it. Destroying an object or asking for a scene takes effect in the
 * next world tick, so the tests tick before they look at the outcome. An id pairs a slot with a
 * generation, which is what keeps an old handle from finding a newer object in the same slot.
 */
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
    // Holds whether or not the slot was reused: in the same slot the generation differs.
    EXPECT_NE(b.id(), old_id);
    EXPECT_EQ(eng::ObjectDB::get(eng::ObjectId{}), nullptr);
    // A slot number far beyond any in use must give null, not read past the table.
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
    // The static outlives every world in this program, so it holds a handle, which turns absent,
    // where a raw pointer would dangle.
    static inline eng::Handle<Singleton> instance;
    void awake() override { instance = this; }
};

class Keeper : public eng::Component {
public:
    static inline eng::Handle<Keeper> instance;
    void awake() override {
        instance = this;
        // Without this the scene load would drop the keeper just like the singleton.
        game_object().dont_destroy_on_load();
    }
};

TEST(ObjectTable, StaticInstanceReadsAbsentAfterSceneLoadDropsItsObject) {
    eng::World world;
    // The scene's builder does not run here but when the scene is loaded, and the components set
    // their static handles as they wake.
    world.scenes().add("menu", [](eng::World& w) {
        w.create("singleton").add_component<Singleton>();
        w.create("keeper").add_component<Keeper>();
    });
    world.scenes().add("race", [](eng::World& w) { w.create("track"); });
    world.scenes().load("menu");
    world.tick(0.02f);
    ASSERT_TRUE(Singleton::instance);
    ASSERT_TRUE(Keeper::instance);
    // Kept only to compare addresses after the load: it must be the same component, not a new one
    // made in its place.
    const Keeper* keeper = Keeper::instance.get();

    world.scenes().load("race");
    world.tick(0.02f);
    EXPECT_FALSE(Singleton::instance);
    EXPECT_EQ(Keeper::instance.get(), keeper);
    EXPECT_NE(world.find("track"), nullptr);
    EXPECT_EQ(world.find("singleton"), nullptr);
    // Surviving a load does not protect against an explicit destroy. It also leaves the static
    // handle absent at the end of the test.
    world.destroy(Keeper::instance->game_object());
    world.tick(0.02f);
    EXPECT_FALSE(Keeper::instance);
}

// A camera rig's way of holding what it follows: a transform handle.
class Follows : public eng::Component {
public:
    eng::Handle<eng::Transform> inner;   // a transform of the template's own tree
    eng::Handle<eng::Transform> outside; // a transform elsewhere in the scene
};

TEST(TransformHandle, ReadsAbsentOnceItsObjectIsDestroyed) {
    eng::World world;
    auto& target = world.create("target");
    const eng::Handle<eng::Transform> h(target.transform());
    EXPECT_EQ(h.get(), &target.transform());
    // A handle made from a reference equals one made from a pointer to the same transform.
    EXPECT_EQ(h, eng::Handle<eng::Transform>(&target.transform()));
    EXPECT_FALSE(eng::Handle<eng::Transform>(nullptr));
    world.destroy(target);
    EXPECT_TRUE(h); // still there until the frame ends
    world.tick(0.02f);
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
    world.create("next"); // likely takes the freed slot: the old handle stays absent
    EXPECT_FALSE(h);
}

TEST(TransformHandle, CopiedTreeRedirectsInnerTransformsAndKeepsOuterOnes) {
    eng::World world;
    auto& camera = world.create("camera");
    auto& bike = world.create("bike");
    auto& seat = world.create("seat", &bike);
    auto& rig = bike.add_component<Follows>();
    // The seat belongs to the tree being copied and the camera does not. That alone decides which
    // handle is redirected.
    rig.inner = seat.transform();
    rig.outside = camera.transform();

    auto& copy = world.instantiate(bike);
    const auto* copied = copy.get_component<Follows>();
    ASSERT_NE(copied, nullptr);
    // Stops the test here if the seat was not copied, since the next line asks for the first
    // child.
    ASSERT_EQ(copy.transform().child_count(), 1u);
    EXPECT_EQ(copied->inner.get(), &copy.transform().child(0));
    EXPECT_EQ(copied->outside.get(), &camera.transform());
    EXPECT_EQ(rig.inner.get(), &seat.transform()); // the template is untouched
}

} // namespace
