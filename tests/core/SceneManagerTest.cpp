/*
 * Checks two parts of a world: its systems, whose hooks are called around each frame, and its
 * scene manager, which fills a scene by running the builder registered under a name. Asking for a
 * load changes nothing at first. A later tick tears down the old scene's objects, tells the
 * systems of the unload and runs the builder. Exceptions from systems and builders are expected as
 * log lines, while a wrong scene name throws at the call itself.
 */
#include "tests/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class UnloadCounter : public eng::WorldSystem {
public:
    int unloads = 0;
    void on_scene_unload(eng::World&) override { ++unloads; }
};

// Adds further systems from inside its own frame hooks, as game code reached from a system
// (a button handler, a trigger callback) might.
template <int N> class Chain : public eng::WorldSystem {
public:
    std::vector<std::string>* log = nullptr;
    void begin_frame(eng::World& w) override { grow(w, "begin"); }
    void fixed_step(eng::World& w, float) override { grow(w, "step"); }
    void end_frame(eng::World& w) override { grow(w, "end"); }
    void on_scene_unload(eng::World& w) override { grow(w, "unload"); }

private:
    // Logs the hook and adds the next link of the chain if it is not there yet. The `if constexpr`
    // ends the template recursion; without it Chain<8> would need Chain<9>, and so on without end.
    void grow(eng::World& w, const char* hook) {
        log->push_back(std::to_string(N) + ":" + hook);
        if constexpr (N < 8) {
            if (!w.system<Chain<N + 1>>()) {
                // The new link gets its log after add_system has returned, so none of its hooks
                // may run inside that call: they would write through a null pointer.
                w.add_system<Chain<N + 1>>().log = log;
            }
        }
    }
};

// A system the game adds may fail like any game code: it is logged, and the other systems
// and the components still run their frame.
class FailingSystem : public eng::WorldSystem {
public:
    void begin_frame(eng::World&) override { throw std::runtime_error("no input device"); }
    // An int is no std::exception, so a handler for that type alone would let it through.
    void end_frame(eng::World&) override { throw 3; }
};
class CountingSystem : public eng::WorldSystem {
public:
    int begun = 0, ended = 0;
    void begin_frame(eng::World&) override { ++begun; }
    void end_frame(eng::World&) override { ++ended; }
};

TEST(Systems, AFailingSystemHookIsLoggedAndTheFrameGoesOn) {
    eng::World world;
    std::vector<std::string> errors;
    world.log().set_sink(
        [&](std::string_view, std::string_view line) { errors.emplace_back(line); });
    world.add_system<FailingSystem>();
    // Added after the failing system, so its counts show that the walk goes on past a throw, both
    // at the beginning and at the end of the frame.
    auto& counter = world.add_system<CountingSystem>();
    EXPECT_NO_THROW(world.tick(1.0f / 60.0f));
    EXPECT_EQ(counter.begun, 1);
    EXPECT_EQ(counter.ended, 1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("begin_frame failed: no input device"));
    // The thrown 3 carries no message, so the name of the hook is what can be checked.
    EXPECT_THAT(errors[1], HasSubstr("end_frame failed"));
}

TEST(Systems, SystemAddedFromInsideAFrameJoinsSafely) {
    eng::World world;
    world.scenes().add("next", [](eng::World&) {});
    std::vector<std::string> log;
    world.add_system<Chain<0>>().log = &log;
    world.add_system<UnloadCounter>(); // a second one, so the walk goes on after the first
    world.scenes().load("next");
    world.tick(0.02f); // each hook adds the next system while the systems are walked
    // One tick runs four hooks here: begin, one step, end and unload. If a new system were left
    // out of the walk that added it, the chain would grow by one link per hook and stop at
    // Chain<4>.
    EXPECT_NE(world.system<Chain<8>>(), nullptr);
    EXPECT_EQ(log.front(), "0:begin");
    EXPECT_EQ(std::count(log.begin(), log.end(), "0:unload"), 1);
}

class Scenes : public testing::Test, public eng::test::WorldFixture {
protected:
    void SetUp() override {
        // The order of the add calls matters: "race", added second, is expected to have build
        // index 1.
        world.scenes().add("menu", [this](eng::World& w) {
            record(w.create("menu_obj"), "menu", {"awake", "destroy"});
        });
        world.scenes().add("race", [this](eng::World& w) {
            record(w.create("race_obj"), "race", {"awake", "destroy"});
        });
    }
};

TEST_F(Scenes, LoadHappensAtFrameEndAndKeepsSurvivors) {
    auto& counter = world.add_system<UnloadCounter>();
    world.scenes().load("menu");
    EXPECT_TRUE(take().empty()); // not before the frame ends
    frames(1);
    EXPECT_THAT(take(), ElementsAre("menu:awake"));
    auto& keeper = world.create("keeper");
    keeper.dont_destroy_on_load();
    auto& stray = world.create("stray");
    // Goes with the scene like its parent. Neither of the two was marked to survive.
    world.create("stray_child", &stray);

    world.scenes().load("race");
    frames(1);
    EXPECT_THAT(take(), ElementsAre("menu:destroy", "race:awake"));
    EXPECT_EQ(world.scenes().active_name(), "race");
    EXPECT_EQ(world.scenes().active_build_index(), 1);
    // The first load counts as well, although no scene was loaded before it.
    EXPECT_EQ(counter.unloads, 2);
    EXPECT_NE(world.find("keeper"), nullptr);
    EXPECT_EQ(world.find("stray"), nullptr);
    EXPECT_EQ(world.find("stray_child"), nullptr);
}

TEST_F(Scenes, AsyncLoadReportsProgressAndCompletesOnALaterFrame) {
    auto load = world.scenes().load_async("race");
    EXPECT_FALSE(load->is_done());
    std::vector<float> progress;
    int frame_count = 0;
    // The limit makes a load that never completes fail the test and not hang it.
    while (!load->is_done() && frame_count < 10) {
        frames(1);
        ++frame_count;
        progress.push_back(load->progress());
    }
    EXPECT_GT(frame_count, 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.0f);
    // The first frame must leave the load part-way, with some progress made but not all.
    EXPECT_LT(progress.front(), 1.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(world.scenes().active_name(), "race");
    EXPECT_THAT(take(), ElementsAre("race:awake"));
}

TEST_F(Scenes, AFailingBuilderIsLoggedAndKeepsWhatItBuilt) {
    std::vector<std::string> errors;
    world.log().set_sink(
        [&](std::string_view, std::string_view line) { errors.emplace_back(line); });
    world.scenes().add("broken", [this](eng::World& w) {
        // Built before the throw, and expected to stay: the half-filled scene is not rolled back.
        record(w.create("half"), "broken", {"awake"});
        throw std::runtime_error("no such prop");
    });
    world.scenes().load("broken");
    EXPECT_NO_THROW(frames(1));
    EXPECT_THAT(take(), ElementsAre("broken:awake"));
    // The scene becomes the active one even though its builder failed.
    EXPECT_EQ(world.scenes().active_name(), "broken");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("\"broken\""));
    EXPECT_THAT(errors[0], HasSubstr("no such prop"));
    // A further frame shows that the world still runs with the half-built scene.
    EXPECT_NO_THROW(frames(1));
}

TEST_F(Scenes, UnknownSceneNamesItAndSaysToAddIt) {
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have two
    // different types, and the list needs a single one.
    for (auto load : {+[](eng::World& w) { w.scenes().load("Env_9"); },
                      +[](eng::World& w) { w.scenes().load_async("Env_9"); }}) {
        try {
            load(world);
            // Reached when the call returns without throwing. The error must come from load
            // itself, not from the frame that would carry it out.
            ADD_FAILURE() << "expected std::invalid_argument";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr("Env_9"));
            EXPECT_THAT(e.what(), HasSubstr("add("));
        }
    }
    EXPECT_TRUE(world.scenes().has("menu"));
    EXPECT_THROW(world.scenes().add("menu", {}), std::invalid_argument);
}

} // namespace
