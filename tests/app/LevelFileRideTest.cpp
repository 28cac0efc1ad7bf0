// --level-file FILE --watch in a world made as the game makes it: an edit rebuilds the race
// with the rider back on the last checkpoint passed, a bad edit is shown and the last good
// build rides on, and a won race on the player's own file keeps nothing on the save.
#include "app/LevelFileRide.h"
#include "app/CheckpointMemory.h"
#include "app/GameOptions.h"
#include "app/GameWorld.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/InputReporter.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerDataController.h"
#include "game/race/CheckPoint.h"
#include "game/race/OutsideLevel.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceTags.h"
#include "tests/race/RaceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A straight roof with two checkpoints. `extra` goes at the end (a piece an edit adds).
std::string LevelText(const std::string& extra = {}) {
    // The start and the three triggers lie along z at 0, 15, 35 and 55, so a test can tell from
    // the rider's z alone where the rider was put back. Adding or removing a line here shifts the
    // line number that the bad-edit test expects.
    return "level = 1\nname = \"My roof\"\n\n[start]\nposition = [0.0, 0.0, 0.0]\n\n"
           "[[deck]]\nsize = [14.0, 1.0, 80.0]\nposition = [0.0, -0.5, 30.0]\n\n"
           "[[checkpoint]]\nid = \"a\"\nposition = [0.0, 1.5, 15.0]\n\n"
           "[[checkpoint]]\nid = \"b\"\nposition = [0.0, 1.5, 35.0]\n\n"
           "[finish]\nposition = [0.0, 1.5, 55.0]\n" +
           extra;
}

// The text before it already ends its last line, so the leading newline leaves a blank line. The
// box stands at x = 5, beside the line x = 0 that the start and the checkpoints share.
const std::string AddedBox = "\n[[box]]\nsize = [2.0, 1.0, 2.0]\nposition = [5.0, 0.5, 40.0]\n";

// Each test gets a fresh folder, level file, world and ride. A test changes the file with Write(),
// calls check() to have the change noticed, then Run() to let frames pass before it looks at the
// race.
class LevelFileRideTest : public ::testing::Test {
protected:
    LevelFileRideTest()
        : folder_(fs::temp_directory_path() / ("rb-levelfile-" + std::to_string(::getpid()))),
          file_(folder_ / "my_level.toml") {
        race_test::ResetRunState();
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
        // The file must exist before the ride loads it, and the load must come before
        // add_game_scenes(), which takes the ride's library.
        Write(LevelText());
        ride_ = std::make_unique<LevelFileRide>(file_.string());
        // An empty text from load() means the file was accepted.
        EXPECT_TRUE(ride_->load().empty());
        GameOptions options;
        options.headless = true;
        options.data_dir = (folder_ / "data").string();
        world_.log().set_sink([](std::string_view, std::string_view) {});
        add_game_services(world_, options, false);
        reporter_ = std::make_unique<eng::InputReporter>(world_);
        add_game_scenes(world_, ride_->library());
        start_progress(world_);
        ride_->start(world_);
        Run(10);
    }
    ~LevelFileRideTest() override {
        // The riding flag is set through a static call and is not tied to this world, so it is
        // cleared by hand before the next test.
        OutsideLevel::SetRiding(false);
        race_test::ResetRunState();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The stream is a temporary, so it is flushed and closed by the end of the statement and a
    // check() right after sees the whole text.
    void Write(const std::string& text) { std::ofstream(file_, std::ios::trunc) << text; }
    // One pass is one game frame: input is closed, the world steps a sixtieth of a second, and the
    // ride gets its turn once the step is over.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            reporter_->end_frame(1.0f / 60.0f);
            world_.tick(1.0f / 60.0f);
            ride_->after_frame(world_);
        }
    }
    // The rider rolls through the checkpoint named `object`, as the trigger would see it.
    void Pass(const std::string& object) {
        // find() gives null for an object that is switched off, so a checkpoint that was already
        // passed can't be passed again through this helper.
        eng::GameObject* point = world_.find(object);
        ASSERT_NE(point, nullptr) << object;
        const PlayerSpawner* spawner = PlayerSpawner::instance.get();
        ASSERT_TRUE(spawner && spawner->player());
        // The trigger handler is called directly, without moving the bicycle. The first collider
        // that counts as the player is enough, and returning there fires the trigger once even if
        // several would match.
        for (eng::Collider* collider :
             spawner->player()->game_object().get_components_in_children<eng::Collider>()) {
            if (RaceTags::IsPlayer(*collider)) {
                point->get_component<CheckPoint>()->on_trigger_enter(*collider);
                return;
            }
        }
        FAIL() << "the bicycle has no player collider";
    }
    // With no rider the answer is a point far from the level, so a position check fails with a
    // readable number and no null is followed.
    glm::vec3 Rider() const {
        const PlayerSpawner* spawner = PlayerSpawner::instance.get();
        return spawner && spawner->player() ? spawner->player()->position() : glm::vec3(-999.0f);
    }
    // Objects of that name, switched on or off.
    std::size_t Count(const std::string& name) const {
        // Walking the object list also finds switched-off objects, which find() leaves out.
        // Together the two tell a passed checkpoint from a missing one.
        std::size_t count = 0;
        for (const auto& object : world_.objects()) {
            count += object->name == name ? 1 : 0;
        }
        return count;
    }
    std::size_t Boxes() const { return Count("Box"); }

    // Members are destroyed in reverse order, so ride_ and reporter_ go before the world_ they
    // worked with.
    fs::path folder_;
    fs::path file_;
    eng::World world_;
    std::unique_ptr<eng::InputReporter> reporter_;
    std::unique_ptr<LevelFileRide> ride_;
};

TEST_F(LevelFileRideTest, AnEditRebuildsTheRaceWithTheRiderBackOnTheLastCheckpoint) {
    ASSERT_NE(world_.find("Checkpoint a"), nullptr) << "the level file's race was not built";
    EXPECT_FALSE(ride_->check(world_)) << "nothing changed yet";
    Pass("Checkpoint a");
    Run(2);
    EXPECT_EQ(CheckpointMemory::LastPassed(world_), "a");
    EXPECT_EQ(Boxes(), 0u);

    Write(LevelText(AddedBox));
    EXPECT_TRUE(ride_->check(world_));
    Run(6);
    EXPECT_EQ(Boxes(), 1u) << "the edit's box is not in the rebuilt race";
    EXPECT_TRUE(ride_->error().empty()) << ride_->error();
    EXPECT_TRUE(MConstants::isGameStarted) << "a rebuild waits on the mission panel";
    EXPECT_EQ(CheckpointMemory::LastPassed(world_), "a");
    EXPECT_EQ(Count("Checkpoint a"), 1u);
    // One object of that name exists, yet find() doesn't see it: the rebuilt checkpoint is there
    // but switched off, as it was after the first pass.
    EXPECT_EQ(world_.find("Checkpoint a"), nullptr) << "checkpoint a was not passed again";
    // Checkpoint a is at z = 15. The margin of 2 allows for a little rolling, and still rules out
    // the start at 0 and checkpoint b at 35.
    EXPECT_NEAR(Rider().z, 15.0f, 2.0f) << "the rider is not back on checkpoint a";
    EXPECT_FALSE(ride_->check(world_)) << "one save, one rebuild";
}

TEST_F(LevelFileRideTest, AnEditThatTakesTheCheckpointAwayStartsTheRiderOver) {
    Pass("Checkpoint a");
    Run(2);
    std::string renamed = LevelText();
    // Both texts are 8 characters long, so the id changes and everything else in the file stays in
    // place.
    renamed.replace(renamed.find("id = \"a\""), 8, "id = \"c\"");
    Write(renamed);
    EXPECT_TRUE(ride_->check(world_));
    Run(6);
    EXPECT_NE(world_.find("Checkpoint c"), nullptr) << "the renamed checkpoint is not live";
    // The remembered id "a" matches no checkpoint in the new file, so the memory is empty and the
    // rider is back at z = 0.
    EXPECT_EQ(CheckpointMemory::LastPassed(world_), "");
    EXPECT_NEAR(Rider().z, 0.0f, 2.0f) << "the rider is not at the start";
}

TEST_F(LevelFileRideTest, ABadEditIsShownWithItsPlaceAndTheLastGoodBuildRidesOn) {
    const PlayerSpawner* before = PlayerSpawner::instance.get();
    ASSERT_NE(before, nullptr);
    Write(LevelText("\n[[box]]\nsize = [2.0, 1.0]\nposition = [5.0, 0.5, 40.0]\n"));
    // True means that a change was noticed, not that it could be built; the verdict on the text is
    // in error().
    EXPECT_TRUE(ride_->check(world_));
    Run(6);
    // The base text has 20 lines. The added part puts a blank on 21, [[box]] on 22 and the size
    // with two numbers instead of three on 23.
    EXPECT_NE(ride_->error().find("my_level.toml:23:"), std::string::npos) << ride_->error();
    EXPECT_EQ(PlayerSpawner::instance.get(), before) << "the race was rebuilt from a bad file";
    EXPECT_NE(world_.find("Checkpoint a"), nullptr);

    // Mended, it rebuilds and the line goes.
    Write(LevelText(AddedBox));
    EXPECT_TRUE(ride_->check(world_));
    Run(6);
    EXPECT_TRUE(ride_->error().empty()) << ride_->error();
    EXPECT_EQ(Boxes(), 1u);
}

TEST_F(LevelFileRideTest, AWonRaceOnThePlayersOwnFileKeepsNothingOnTheSave) {
    PlayerDataController* store = PlayerDataController::Instance.get();
    ASSERT_TRUE(store && store->playerData);
    const PlayerDataSerializeable before = *store->playerData;
    Pass("Checkpoint a");
    Pass("Checkpoint b");
    Pass("Finish");
    // 600 frames are ten seconds of game time, room for the end of the race to play out and for
    // anything that would write to the save.
    Run(600);
    // Without a real win the unchanged values below would prove nothing, so the test stops here if
    // the race was not won.
    ASSERT_TRUE(MConstants::isPlayerWin) << "the race was not won";
    const PlayerDataSerializeable& after = *store->playerData;
    EXPECT_EQ(after.LastUnlockedLevel, before.LastUnlockedLevel);
    EXPECT_EQ(after.PlayerGold, before.PlayerGold);
    EXPECT_EQ(after.xpoints, before.xpoints);
    ASSERT_TRUE(after.StarsList);
    EXPECT_EQ((*after.StarsList)[0], (*before.StarsList)[0]);
    EXPECT_FALSE(fs::exists(folder_ / "data" / "times.toml"));
}

} // namespace
