#include "tests/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

// Holds references the way designer-set fields do.
class Links : public eng::Component {
public:
    eng::Handle<eng::GameObject> inner;   // into the template's own tree
    eng::Handle<eng::GameObject> outside; // to an object elsewhere in the scene
    eng::Handle<eng::Component> sibling;  // to another component of the tree
    std::vector<eng::Handle<eng::GameObject>> list;
    int value = 0;
};

class NoCopy : public eng::Component {
public:
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
};

// A hand-written copy constructor that passes handles through temporaries and grows a
// vector after copying it: the copied handles move in memory before the tree is done.
class Shuffler : public eng::Component {
public:
    Shuffler() = default;
    Shuffler(const Shuffler& other) : eng::Component(other) {
        const eng::Handle<eng::GameObject> temporary = other.target;
        target = temporary;
        list = other.list;
        list.reserve(list.capacity() * 4 + 8);
    }
    eng::Handle<eng::GameObject> target;
    std::vector<eng::Handle<eng::GameObject>> list;
};

class Instantiate : public testing::Test, public eng::test::WorldFixture {};

TEST_F(Instantiate, CopyRedirectsInnerHandlesAndKeepsOuterOnes) {
    auto& outside = world.create("camera");
    auto& prefab = world.create("bike");
    prefab.tag = "Player";
    prefab.layer = 8;
    prefab.transform().set_local_position({1, 2, 3});
    auto& wheel = world.create("wheel", &prefab);
    auto& marker = wheel.add_component<Links>();
    auto& links = prefab.add_component<Links>();
    links.inner = &wheel;
    links.outside = &outside;
    links.sibling = &marker;
    links.list = {&wheel, &outside};
    links.value = 7;

    auto& copy = world.instantiate(prefab);
    auto* copied = copy.get_component<Links>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copy.transform().child_count(), 1u);
    auto& copy_wheel = copy.transform().child(0).game_object();
    EXPECT_NE(&copy_wheel, &wheel);
    EXPECT_EQ(copied->inner.get(), &copy_wheel);
    EXPECT_EQ(copied->outside.get(), &outside);
    EXPECT_EQ(copied->sibling.get(), copy_wheel.get_component<Links>());
    EXPECT_THAT(copied->list, ElementsAre(eng::Handle<eng::GameObject>(&copy_wheel),
                                          eng::Handle<eng::GameObject>(&outside)));
    EXPECT_EQ(copied->value, 7);
    EXPECT_EQ(copy.tag, "Player");
    EXPECT_EQ(copy.layer, 8);
    EXPECT_EQ(copy.transform().local_position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(links.inner.get(), &wheel); // the template is untouched
}

TEST_F(Instantiate, ActiveCopyWakesAndInactiveChildStaysAsleep) {
    auto& prefab = world.create("p");
    prefab.set_active(false);
    auto& child = world.create("c", &prefab);
    auto& sleeper = world.create("s", &prefab);
    sleeper.set_active(false);
    record(prefab, "p", {"awake", "enable"});
    record(child, "c", {"awake", "enable"});
    record(sleeper, "s", {"awake", "enable"});

    auto& copy = world.instantiate(prefab);
    EXPECT_TRUE(take().empty()); // copied inactive, like the template
    copy.set_active(true);
    EXPECT_THAT(take(), ElementsAre("p:awake", "p:enable", "c:awake", "c:enable"));
}

TEST_F(Instantiate, CopyUnderItsOwnTemplateCopiesOnce) {
    auto& prefab = world.create("p");
    world.create("c", &prefab);
    auto& copy = world.instantiate(prefab, &prefab);
    EXPECT_EQ(prefab.transform().child_count(), 2u);
    EXPECT_EQ(copy.transform().child_count(), 1u);
}

TEST_F(Instantiate, ComponentWithoutCopyConstructorFailsClearlyAndLeavesNothing) {
    auto& prefab = world.create("p");
    prefab.add_component<NoCopy>();
    const std::size_t before = world.objects().size();
    EXPECT_THROW(
        {
            try {
                world.instantiate(prefab);
            } catch (const std::logic_error& e) {
                EXPECT_NE(std::string(e.what()).find("copy constructor"), std::string::npos);
                throw;
            }
        },
        std::logic_error);
    EXPECT_EQ(world.objects().size(), before);
}

TEST_F(Instantiate, CopyUnderOneOfItsOwnChildrenCopiesTheTreeAsItWas) {
    auto& prefab = world.create("ramp");
    auto& child = world.create("rail", &prefab);
    auto& grandchild = world.create("bolt", &child);
    grandchild.add_component<Links>().inner = &prefab;

    auto& copy = world.instantiate(prefab, &child);

    EXPECT_EQ(copy.transform().parent(), &child.transform());
    EXPECT_EQ(child.transform().child_count(), 2u); // the bolt, then the copy
    ASSERT_EQ(copy.transform().child_count(), 1u);
    auto& copy_child = copy.transform().child(0);
    ASSERT_EQ(copy_child.child_count(), 1u);
    EXPECT_EQ(copy_child.child(0).child_count(), 0u); // the copy holds no copy of itself
    EXPECT_EQ(copy_child.child(0).game_object().get_component<Links>()->inner.get(), &copy);
    EXPECT_EQ(world.objects().size(), 6u);
}

// On its way out, leaves a copy of a template behind; the template cannot be copied, so the
// copy fails while this object's own teardown is still under way. Everything it reads after
// the failed call is held in locals: if the failure freed this object, `this` is gone.
class LeavesCopy : public eng::Component {
public:
    eng::Handle<eng::GameObject> prefab;
    bool* alive_after = nullptr;
    void on_destroy() override {
        bool* out = alive_after;
        eng::World& w = world();
        const eng::Handle<eng::GameObject> self(&game_object());
        const eng::Handle<eng::GameObject> from = prefab;
        try {
            w.instantiate(*from);
        } catch (const std::logic_error&) {
        }
        *out = static_cast<bool>(self);
    }
};

TEST(InstantiateFailure, CopyFailingInsideOnDestroyFreesOnlyTheCopy) {
    // Each way an object is torn down: the end-of-frame flush, a scene load, the world's end.
    for (const char* how : {"destroy", "scene load", "teardown"}) {
        SCOPED_TRACE(how);
        bool alive_after = false;
        {
            eng::World world;
            world.log().set_sink([](std::string_view, std::string_view) {});
            world.scenes().add("next", [](eng::World&) {});
            auto& prefab = world.create("prefab");
            prefab.add_component<NoCopy>();
            prefab.dont_destroy_on_load();
            auto& doomed = world.create("doomed");
            world.create("already gone", &doomed); // destroyed before it, in the same pass
            auto& leaves = doomed.add_component<LeavesCopy>();
            leaves.prefab = &prefab;
            leaves.alive_after = &alive_after;
            world.tick(0.02f);
            if (std::string_view(how) == "destroy") {
                world.destroy(doomed);
            } else if (std::string_view(how) == "scene load") {
                world.scenes().load("next");
            }
            world.tick(0.02f);
            if (std::string_view(how) != "teardown") {
                EXPECT_EQ(world.objects().size(), 1u); // the template alone
            }
        }
        EXPECT_TRUE(alive_after);
    }
}

} // namespace

TEST_F(Instantiate, HandlesThatMoveDuringTheCopyStillPointIntoTheCopy) {
    auto& prefab = world.create("ramp");
    auto& light = world.create("light", &prefab);
    auto& shuffler = prefab.add_component<Shuffler>();
    shuffler.target = &light;
    shuffler.list = {&light, &light};

    auto& copy = world.instantiate(prefab);
    auto& copy_light = copy.transform().child(0).game_object();
    const auto* copied = copy.get_component<Shuffler>();
    EXPECT_EQ(copied->target.get(), &copy_light);
    ASSERT_EQ(copied->list.size(), 2u);
    EXPECT_EQ(copied->list[0].get(), &copy_light);
    EXPECT_EQ(copied->list[1].get(), &copy_light);
}
