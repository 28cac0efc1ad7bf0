/*
 * Runs a small scripted scene without a window and prints what its objects report. run_demo() sets
 * up the log and the systems, loads the player's save, builds the scene and steps the frames. The
 * greeters belong to the scene and are made anew on each load, while the director lives outside it
 * and triggers a single reload.
 */
#include "app/DemoScene.h"

#include "app/EventLogOption.h"
#include "engine/app/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/PlayerDataController.h"

#include <iostream>
#include <string>

namespace {

// Gives a prefix such as "frame 30 Rider: ", so lines from different objects can be told apart.
std::string stamp(const eng::Component& c) {
    return "frame " + std::to_string(c.time().frame_count()) + " " + c.game_object().name + ": ";
}

// Says what happens to it, waves after half a second and blinks from a routine.
class Greeter : public eng::Component {
public:
    void awake() override { say("awake"); }
    void on_enable() override { say("enable"); }
    void start() override {
        say("start");
        invoke(&Greeter::wave, 0.5f);
        start_routine(blink());
    }
    void on_disable() override { say("disable"); }
    void on_destroy() override { say("destroy"); }

private:
    void say(const std::string& what) { world().log().info(stamp(*this) + what); }
    void wave() { say("delayed call: wave"); }
    // Each wait starts when the previous one ends, so the blinks come about 0.25, 0.5 and 0.75 s
    // after start.
    eng::Routine blink() {
        for (int i = 1; i <= 3; ++i) {
            co_await eng::wait_seconds(0.25f);
            say("routine: blink " + std::to_string(i));
        }
    }
};

// Survives scene loads and reloads the demo scene once, after one second.
class Director : public eng::Component {
public:
    void awake() override {
        game_object().dont_destroy_on_load();
        world().log().info(stamp(*this) + "awake, survives scene loads");
    }
    // At 1/60 s a frame this takes about 60 frames; a shorter run ends before the reload.
    void start() override { invoke(&Director::reload, 1.0f); }

private:
    void reload() {
        world().log().info(stamp(*this) + "reloading scene \"" + world().scenes().active_name() +
                           "\"");
        world().scenes().load(world().scenes().active_name());
    }
};

} // namespace

void build_demo_scene(eng::World& world) {
    // The builder runs on every load of the scene, so the reload creates a new rider and wheel.
    world.scenes().add("Demo", [](eng::World& w) {
        auto& rider = w.create("Rider");
        rider.add_component<Greeter>();
        auto& wheel = w.create("Wheel", &rider);
        wheel.transform().set_local_position({0.0f, -0.5f, 0.6f});
        wheel.add_component<Greeter>();
    });
    // Created outside the builder: inside it, each reload would add another director, which would
    // ask for a reload of its own.
    world.create("Director").add_component<Director>();
    world.scenes().load("Demo");
}

namespace {

// The first piece of the game itself: the player data store loads (or creates) the save
// file in the data folder and keeps it for the run.
void load_progress(eng::World& world) {
    eng::GameObject& defaults = DefaultGameData::BuildPlayerDefaults(world);
    eng::GameObject& store = world.create("PlayerDataController");
    store.set_active(false); // the store reads its default data when it wakes
    store.add_component<PlayerDataController>().defaultPlayerDataObject = defaults;
    store.set_active(true);

    // Without a live store or its data there is nothing to print, and the demo goes on.
    const PlayerDataController* live = PlayerDataController::Instance.get();
    if (live == nullptr || !live->playerData) {
        return;
    }
    const PlayerDataSerializeable& record = *live->playerData;
    std::cout << "save file " << live->SavePath() << ": " << record.PlayerGold << " gold, "
              << record.PlayerCash << " cash, levels 1-" << record.LastUnlockedLevel << " open\n";
}

} // namespace

int run_demo(int frames, const std::string& data_dir, const std::string& events) {
    double game_seconds = 0.0;
    {
        eng::World world;
        // Set before anything else so that messages from the setup below are printed too.
        world.log().set_sink([](std::string_view level, std::string_view line) {
            std::cout << '[' << level << "] " << line << '\n';
        });
        eng::ApplicationDef app;
        app.data_dir_flag = data_dir;
        // Comes before load_progress() because the data folder given here is where the save is
        // looked for.
        world.add_system<eng::Application>(world.log(), std::move(app));
        AttachEventLog(world, events);
        load_progress(world);
        build_demo_scene(world);
        eng::HeadlessRunner runner(world);
        runner.run_frames(frames);
        // Copied out because the world is gone when the last line is printed. The inner block ends
        // first, so messages from closing the world come before that line.
        game_seconds = world.time().time();
        std::cout << "-- end of run, closing the world --\n";
    }
    std::cout << "ran " << frames << " frames, " << game_seconds << " s of game time\n";
    return 0;
}
