// The chase camera along the autopilot's ride of every shipped level, in a world made as
// the windowed game makes it (drawn poses between steps included): the camera is never
// inside a wall, a deck or a box.
#include "app/Autopilot.h"
#include "app/GameOptions.h"
#include "app/GameWorld.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCast.h"
#include "engine/platform/InputReporter.h"
#include "engine/render/ViewBlend.h"
#include "game/menus/UIScene.h"
#include "game/progress/MConstants.h"
#include "packages/cameras/FollowTarget.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Tally for one level. inside counts frames where the camera rig's own position overlapped
// something, and shown_inside counts the same for the position the screen was drawn from. Each
// where field is overwritten on every hit, so a failure message names the last bad place, not the
// first.
struct Seen {
    int frames = 0;
    int inside = 0;
    glm::vec3 where{0.0f};
    int shown_inside = 0;
    glm::vec3 shown_where{0.0f};
};

TEST(ChaseCameraRideTest, NeverInsideAColliderAlongTheAutopilotsRideOfEveryLevel) {
    // MConstants keeps its values in statics that outlive a world, so the reset runs before the
    // world is made and again after it is gone.
    race_test::ResetRunState();
    // The process id in the name keeps two runs at the same time out of each other's save data.
    const fs::path data = fs::temp_directory_path() / ("rb-chase-" + std::to_string(::getpid()));
    fs::remove_all(data);
    std::map<int, Seen> levels;
    {
        GameOptions options;
        options.headless = true;
        options.autopilot = true;
        options.levels = 15;
        options.data_dir = data.string();
        eng::World world;
        world.log().set_sink([](std::string_view, std::string_view) {});
        add_game_services(world, options, false);
        world.add_system<eng::PoseInterpolator>(); // as in the window: followers on drawn poses
        eng::InputReporter reporter(world);
        add_game_scenes(world);
        start_progress(world);
        world.scenes().load(UIScene::Name);
        Autopilot pilot(1, options.levels);
        const auto* physics = world.system<eng::PhysicsWorld>();
        // The limit is 270000 frames, 4500 seconds at 60 a second. That is 300 seconds a level on
        // average, but shared: a slow level uses up time from the later ones.
        for (int frame = 0; frame < 15 * 60 * 300 && !pilot.done(); ++frame) {
            // The pilot's input has to be in before the reporter closes the frame and the world
            // ticks. The camera is read after the tick, so it is checked against the same step's
            // colliders.
            pilot.play(world, reporter);
            reporter.end_frame(1.0f / 60.0f);
            world.tick(1.0f / 60.0f);
            const pkg::FollowTarget* rig = world.find_component<pkg::FollowTarget>();
            const eng::Transform* rider = rig ? rig->target.get() : nullptr;
            // Menu and loading frames are skipped before the map is touched, so they can't add an
            // entry and upset the level count checked at the end.
            if (!rig || !rig->enabled() || !rider || !MConstants::isGameStarted) {
                continue;
            }
            Seen& seen = levels[MConstants::CurrentLevelNumber];
            ++seen.frames;
            const glm::vec3 eye = rig->transform().position();
            const auto* own = rider->game_object().get_component_in_parent<eng::Rigidbody>();
            if (eng::sphere_overlaps(*physics, eye, 0.3f, own)) {
                ++seen.inside;
                seen.where = eye;
            }
            // The screen's view is tested apart from the rig, because a blended view can stand
            // somewhere the rig itself never was.
            const glm::vec3 shown = eng::ViewBlend::screen(world).position;
            if (eng::sphere_overlaps(*physics, shown, 0.3f, own)) {
                ++seen.shown_inside;
                seen.shown_where = shown;
            }
        }
        EXPECT_TRUE(pilot.done()) << pilot.problem();
    }
    // Indexing the map makes an entry on a level's first counted frame, so 15 entries mean that 15
    // different level numbers were really ridden.
    EXPECT_EQ(levels.size(), 15u);
    for (const auto& [level, seen] : levels) {
        // More than 300 frames is over five seconds of riding; without it a level that ended at
        // once would pass with zero overlaps.
        EXPECT_GT(seen.frames, 300) << "level " << level;
        EXPECT_EQ(seen.inside, 0) << "level " << level << ": the camera was inside a collider in "
                                  << seen.inside << " of " << seen.frames << " frames, last at ("
                                  << seen.where.x << ", " << seen.where.y << ", " << seen.where.z
                                  << ")";
        EXPECT_EQ(seen.shown_inside, 0)
            << "level " << level << ": the screen's view was inside " << seen.shown_inside
            << " times, last at (" << seen.shown_where.x << ", " << seen.shown_where.y << ", "
            << seen.shown_where.z << ")";
    }
    race_test::ResetRunState();
    std::error_code ignored;
    // The world's block has closed by now, so nothing in it still uses the folder. The error_code
    // form keeps a failed clean-up from throwing out of the test.
    fs::remove_all(data, ignored);
}

} // namespace
