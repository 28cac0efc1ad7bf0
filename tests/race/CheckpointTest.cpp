/*
 * Rides a bicycle through small test levels and checks what the race does at the checkpoints, at
 * the finish and with the guide arrow. The checkpoints form a chain: passing one switches it off,
 * arms the next, and moves both the target the arrow follows and the point a reset returns to. The
 * finish ends that chain, declares a win and leads to a frozen bicycle and then the results panel.
 * Progress is shared through static instances and flags, so the rides must follow the order of the
 * chain. The last tests use the shipped levels and a free ride instead.
 */
#include "tests/race/RaceFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/CheckPoint.h"
#include "game/race/CheckPointController.h"
#include "game/race/Level.h"
#include "game/race/LevelsManager.h"
#include "game/race/Timer.h"

namespace race_test {
namespace {

// A straight roof: two checkpoints, then the finish, 10 m apart.
const std::string Chain = R"(level = 1
[mission]
time = 100
[start]
position = [0, 0, 0]
[[deck]]
size = [40, 1, 80]
position = [0, -0.5, 20]
[[checkpoint]]
id = "a"
position = [0, 1, 10]
radius = 2
[[checkpoint]]
id = "b"
position = [0, 1, 20]
radius = 2
[finish]
position = [0, 1, 30]
radius = 2
)";

// Opens the three-step chain for every test and gives short access to its state. Checkpoints are
// found by object name, "Checkpoint " followed by the id, and the end of the chain as "Finish".
class Checkpoints : public RaceTest {
protected:
    void SetUp() override {
        StartStore();
        OpenLevel(Chain);
    }
    // Looks at the collider alone: a checkpoint that is not yet due is still an active object, but
    // its trigger is off.
    bool TriggerOn(const std::string& name) {
        return Find(name).get_component<eng::SphereCollider>()->enabled();
    }
    // Compares which material is used, not its colour, so the renderer must share the very
    // material that LevelsManager holds.
    bool Green(const std::string& name) {
        return Find(name).get_component_in_children<eng::MeshRenderer>()->shared_material() ==
               LevelsManager::instance->greenCheckPointMaterial;
    }
    // The registry refers to this target object and not to the checkpoint itself, hence the extra
    // step in the comparisons.
    eng::GameObject* Target(const std::string& checkpoint) {
        return Find(checkpoint).get_component<CheckPoint>()->target.get();
    }
    CheckPointController& Registry() { return *CheckPointController::instance; }
};

TEST_F(Checkpoints, OnlyTheNextOneCanBeSetOffAndEachPassMovesTheTargetAndResetPoint) {
    EXPECT_TRUE(TriggerOn("Checkpoint a"));
    EXPECT_TRUE(Green("Checkpoint a"));
    EXPECT_FALSE(TriggerOn("Checkpoint b"));
    EXPECT_EQ(Registry().targetCheckPoint.get(), Target("Checkpoint a"));
    // Before the first pass a reset leads back to the start.
    EXPECT_EQ(Registry().resetPoint.get(), &Find("StartPoint"));

    RideTo({0, 0.5f, 20}); // b before a: its trigger is off
    EXPECT_TRUE(Active("Checkpoint b"));

    RideTo({0, 0.5f, 10});
    EXPECT_FALSE(Active("Checkpoint a"));
    EXPECT_TRUE(TriggerOn("Checkpoint b"));
    EXPECT_TRUE(Green("Checkpoint b"));
    EXPECT_FALSE(TriggerOn("Finish"));
    EXPECT_EQ(Registry().targetCheckPoint.get(), Target("Checkpoint b"));
    // The target has moved on to b while the reset point is a, the last one passed.
    EXPECT_EQ(Registry().resetPoint.get(), Target("Checkpoint a"));
    // One sound so far, so the early ride through b was silent too.
    EXPECT_EQ(Registry().pickAudioSource->play_count(), 1);

    RideTo({0, 0.5f, 20});
    EXPECT_TRUE(TriggerOn("Finish"));
    EXPECT_TRUE(Green("Finish"));
    EXPECT_EQ(Registry().targetCheckPoint.get(), Target("Finish"));
    EXPECT_EQ(Registry().pickAudioSource->play_count(), 2);
}

TEST_F(Checkpoints, TheFinishWinsFreezesTheBicycleAndOpensTheResultsFourSecondsLater) {
    RideTo({0, 0.5f, 10});
    RideTo({0, 0.5f, 20});
    RideTo({0, 0.5f, 30});
    EXPECT_TRUE(MConstants::isPlayerWin);
    EXPECT_TRUE(MConstants::isGameOver);
    EXPECT_TRUE(Active("FinishFlag"));
    EXPECT_EQ(Registry().resetPoint.get(), Target("Finish"));
    // Read right after the line is crossed and compared exactly at the end, so even one more tick
    // of the clock would fail the test.
    const float raced = Timer::Instance->ElapsedTime();
    auto* body = Bicycle().game_object().get_component<eng::Rigidbody>();

    // The checks bracket each event instead of hitting it exactly. The bicycle is still free at
    // 1.4 s and frozen at 1.6 s; the panel is closed at 1.6 s and open at 4.1 s.
    GameSeconds(1.4f);
    EXPECT_FALSE(body->is_kinematic());
    GameSeconds(0.2f);
    EXPECT_TRUE(body->is_kinematic());
    EXPECT_FALSE(Active("GameOverPanel"));
    GameSeconds(2.5f);
    EXPECT_TRUE(Active("GameOverPanel"));
    EXPECT_TRUE(Active("WinUI"));
    EXPECT_EQ(Timer::Instance->ElapsedTime(), raced); // the clock stopped at the line
}

TEST_F(Checkpoints, AHitAfterTheFinishThatEmptiesTheHealthTurnsItIntoALoss) {
    // Low enough for a single doDamage call to empty it.
    HudMenuManager::instance->currentHealth = 20.0f;
    RideTo({0, 0.5f, 10});
    RideTo({0, 0.5f, 20});
    RideTo({0, 0.5f, 30});
    // Falls in the wait between the finish and the results, when the win can still be lost.
    HudMenuManager::instance->doDamage();
    GameSeconds(4.5f);
    EXPECT_FALSE(MConstants::isPlayerWin);
    EXPECT_TRUE(Active("FailUI"));
}

TEST_F(Checkpoints, TheGuideArrowTurnsToTheTargetAndHidesCloseToIt) {
    eng::GameObject& arrow = OnBicycle("GuideArrow");
    // The renderer sits on a child, while the direction is read from the arrow object itself.
    auto* mesh = arrow.get_component_in_children<eng::MeshRenderer>();
    // 30 m short of checkpoint a, well beyond the distance at which the arrow hides.
    RideTo({0, 0.5f, -20}, 2);
    EXPECT_TRUE(mesh->enabled());
    const glm::vec3 facing = arrow.transform().forward();
    EXPECT_GT(facing.z, 0.9f);  // towards checkpoint a, straight ahead
    // Measured to the centre of a at (0, 1, 10) the offset is (3.5, 0.5, 2), about 4.1 m: more
    // than the radius of 2, less than 6.
    RideTo({3.5f, 0.5f, 8}, 2); // beside a, outside its trigger, within 6 m of its target
    EXPECT_FALSE(mesh->enabled());
    // Still active, so the arrow hid because of the distance and not because a was passed.
    EXPECT_TRUE(Active("Checkpoint a"));
}

// The arrow as drawn points where the arrow faces: one tip in front, a wide tail behind,
// and broad across, so the chase camera behind it sees its outline rather than an end-on tube.
TEST_F(Checkpoints, TheGuideArrowIsDrawnAsAnArrowPointingAtTheTarget) {
    eng::GameObject& arrow = OnBicycle("GuideArrow");
    RideTo({0, 0.5f, -20}, 2);
    auto* drawn = arrow.get_component_in_children<eng::MeshRenderer>();
    ASSERT_TRUE(drawn != nullptr && drawn->mesh != nullptr);
    const glm::vec3 facing = arrow.transform().forward();
    // Level and at a right angle to the arrow. Facing +z, for example, gives +x.
    const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0, 1, 0), facing));
    const eng::Transform& at = drawn->transform();
    float front = -1e9f, back = 1e9f;
    std::vector<glm::vec3> points;
    for (glm::vec3 p : drawn->mesh->positions) {
        // Mesh points are moved into the world by rotation and position, so that they can be
        // measured along the arrow's own direction.
        points.push_back(at.position() + at.rotation() * p);
        front = std::max(front, glm::dot(points.back(), facing));
        back = std::min(back, glm::dot(points.back(), facing));
    }
    // Width along `axis` of the points within 0.1 m of one slice across the arrow. `front` and
    // `back` are taken from points of the mesh, so the slices used below hold at least one point
    // and the start values of lo and hi do not survive.
    auto spread = [&](float along, glm::vec3 axis) {
        float lo = 1e9f, hi = -1e9f;
        for (glm::vec3 p : points) {
            if (std::abs(glm::dot(p, facing) - along) < 0.1f) {
                lo = std::min(lo, glm::dot(p, axis));
                hi = std::max(hi, glm::dot(p, axis));
            }
        }
        return hi - lo;
    };
    // Longer than 1 m; at the front the points must nearly meet, at the back they must lie apart.
    EXPECT_GT(front - back, 1.0f);
    EXPECT_LT(spread(front, across), 0.15f) << "no single tip in front";
    EXPECT_GT(spread(back, across), 0.25f) << "no tail behind";
    float half_width = 0.0f;
    for (glm::vec3 p : points) {
        // Measured from the mesh origin to the farthest point on either side, then doubled. A half
        // width of 0.31 gives 0.62 and passes.
        half_width = std::max(half_width, std::abs(glm::dot(p - at.position(), across)));
    }
    EXPECT_GT(2.0f * half_width, 0.6f) << "too narrow to read from behind";
}

TEST_F(Checkpoints, TheGuideArrowHidesWhileTheRaceIsOverAndComesBackWhenARevivedRaceGoesOn) {
    auto provider = std::make_shared<TestAdProvider>();
    // Attached before the race is lost, so that the revive offer has an ad to play.
    AdsManager::AttachProvider(provider);
    eng::GameObject& arrow = OnBicycle("GuideArrow");
    auto* mesh = arrow.get_component_in_children<eng::MeshRenderer>(true);
    RideTo({0, 0.5f, -20}, 2);
    ASSERT_TRUE(mesh->enabled());

    // Makes this a lost race, the case in which GameOver offers a revive.
    MConstants::isPlayerWin = false;
    HudMenuManager::instance->GameOver();
    ASSERT_TRUE(Active("RevivePanel"));
    // Gives the arrow time to notice the changed race state before it is checked.
    Frames(2);
    // Asks about the object as well as the renderer, so it does not matter which of the two is
    // switched off.
    EXPECT_FALSE(mesh->is_active_and_enabled()) << "no arrow over the revive prompt";

    Click("Yes", "RevivePanel");
    // The provider reports a completed ad, and that is what resumes the race; clicking Yes is not
    // enough.
    ASSERT_TRUE(provider->Finish(true));
    ASSERT_FALSE(MConstants::isGameOver);
    Frames(2);
    EXPECT_TRUE(mesh->is_active_and_enabled()) << "the race goes on, and so does the arrow";
    EXPECT_GT(arrow.transform().forward().z, 0.9f) << "towards checkpoint a again";
}

TEST_F(Checkpoints, TheFinishStopsTheRaceViewNowhereElse) {
    // The race screen's own camera keeps following; the scene has no car camera rig.
    RideTo({0, 0.5f, 10});
    RideTo({0, 0.5f, 20});
    RideTo({0, 0.5f, 30});
    // The finish freezes the bicycle but must leave this camera on.
    EXPECT_TRUE(Find("MainCamera").get_component<eng::Camera>()->enabled());
}

// The missions speak only of what the rider sees: a green ring is a checkpoint drawn as a
// ring, the chequered flag stands at the finish from the start, the lap banner over the lap
// line. The lap checker and the guard are trigger volumes, never drawn, so never named.
TEST_F(RaceTest, MissionTextsSpeakOfWhatIsDrawn) {
    StartStore();
    const LevelLibrary shipped = LevelLibrary::Load(ShippedLevels());
    for (int number = 1; number <= 15; ++number) {
        SCOPED_TRACE(number);
        const LevelData::Level& level = *shipped.Numbered(number);
        const std::string& story = level.story;
        // "chequered" does not contain "checker", so a story may still describe the flag.
        EXPECT_EQ(story.find("checker"), std::string::npos);
        // A plain substring search: words such as "during" count as well and bring on the same
        // demands.
        if (story.find("ring") != std::string::npos) {
            ASSERT_FALSE(level.checkpoints.empty());
            EXPECT_FALSE(level.checkpoints.front().volume.size) << "a ball, drawn as a ring";
        }
        // Holds both ways: a level with a finish must mention the flag, and one without must not.
        EXPECT_EQ(story.find("flag") != std::string::npos, level.finish.has_value());
        // One way only: a level with laps may leave the banner out of its story.
        if (story.find("banner") != std::string::npos) {
            EXPECT_TRUE(level.laps.has_value());
        }
        OpenRace(std::make_shared<LevelLibrary>(LevelLibrary::Load(ShippedLevels())), number);
        // Every level is in the scene; only the one ridden is switched on.
        auto shown = [&](const std::string& name) {
            // Searches below the ridden level, because a search by name through the whole scene
            // could find the flag of another level.
            const eng::Transform& ridden =
                LevelsManager::instance->NumberedLevel(number)->transform();
            const eng::Transform* found = ridden.find(name);
            // A missing object counts as not shown, which is the expected result for a level
            // without a finish or laps.
            return found != nullptr && found->game_object().active_in_hierarchy();
        };
        EXPECT_EQ(shown("FinishFlag"), level.finish.has_value()) << "in sight from the start";
        EXPECT_EQ(shown("LapBanner"), level.laps.has_value());
    }
}

TEST_F(RaceTest, InFreeModeTheGuideArrowNeverShows) {
    StartStore();
    // The level has neither checkpoints nor a finish, so there is nothing for the arrow to point
    // at.
    OpenLevel(
        "free_ride = true\n[start]\nposition = [0, 0, 0]\n[[deck]]\nposition = [0, -0.5, 0]\n",
        MConstants::GAME_MODES::FREE);
    // Lets the arrow update once, so that the check does not just see its initial state.
    Frames(1);
    eng::GameObject& arrow = OnBicycle("GuideArrow");
    EXPECT_FALSE(arrow.get_component_in_children<eng::MeshRenderer>(true)->is_active_and_enabled());
}

} // namespace
} // namespace race_test
