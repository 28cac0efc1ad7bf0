#include "tests/race/RaceFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/race/LevelsManager.h"
#include "game/race/VehicleSwitcher.h"
#include "packages/bicycle/BicycleController.h"
#include "packages/cameras/SmoothLookAt.h"

#include <algorithm>

namespace race_test {
namespace {

// A roof with a health kit, a ramp with its camera, a fall zone and the lap line.
const std::string Yard = R"(level = 1
[start]
position = [0, 0, 0]
[[deck]]
size = [60, 1, 120]
position = [0, -0.5, 40]
[[ramp]]
size = [4, 1, 4]
position = [20, 0.5, 20]
camera = [26, 3, 20]
[[health_kit]]
position = [0, 0.5, 10]
[[fall_zone]]
position = [-20, 0.5, 0]
size = [4, 4, 4]
[finish]
position = [0, 1, 90]
[laps]
count = 2
checker = { position = [0, 1.5, 40], size = [10, 4, 1] }
guard = { position = [0, 1.5, 43], size = [10, 4, 1] }
line = { position = [0, 1.5, 46], size = [10, 4, 1] }
hurdle = { position = [0, 0.5, 41.5], size = [10, 1, 0.3] }
explosion = [8, 0.5, 43]
)";

const glm::vec3 Away{-10, 0.5f, 20};

class Hazards : public RaceTest {
protected:
    void SetUp() override {
        StartStore();
        OpenLevel(Yard);
    }
    HudMenuManager& Hud() { return *HudMenuManager::instance; }
    float Bar() { return Hud().PlayerHealth->fill_amount(); }
    // One crossing of the lap triggers in the order given, each reached from outside.
    void Cross(std::initializer_list<float> zs) {
        for (float z : zs) {
            RideTo({0, 0.5f, z});
            RideTo(Away);
        }
    }
    LevelsManager& Manager() { return *LevelsManager::instance; }
    // Lets the bicycle settle on the deck beside the ramp, then moves it at that height into
    // the ramp's trigger at (x, z), as a rider rolling in would arrive.
    void RollInto(glm::vec2 at) {
        RideTo({at.x, 0.5f, at.y - 6.0f});
        GameSeconds(2.0f);
        RideTo({at.x, Bicycle().position().y, at.y});
    }
};

TEST_F(Hazards, FiveHitsFromFullHealthLoseTheRace) {
    for (int hit = 1; hit <= 4; ++hit) {
        Hud().doDamage();
    }
    EXPECT_EQ(Hud().currentHealth, 20.0f);
    EXPECT_FLOAT_EQ(Bar(), 0.2f);
    EXPECT_FALSE(MConstants::isGameOver);
    Hud().doDamage();
    EXPECT_EQ(Hud().currentHealth, 0.0f);
    EXPECT_TRUE(MConstants::isGameOver);
    EXPECT_FALSE(MConstants::isPlayerWin);
    EXPECT_TRUE(Active("GameOverPanel")); // no video on offer: straight to the results
    EXPECT_FALSE(AdsManager::isRevive);
}

TEST_F(Hazards, TheBicyclesCrashIsOneHit) {
    Bicycle().game_object().get_component<pkg::BicycleController>()->onCrash.invoke(world->log(),
                                                                                    "a crash");
    EXPECT_EQ(Hud().currentHealth, 80.0f);
}

TEST_F(Hazards, AHealthKitIsCappedAtFullAndReturnsAfterEightSeconds) {
    Hud().doDamage();
    Hud().doDamage();
    Hud().doDamage(); // 40
    RideTo({0, 0.5f, 10});
    EXPECT_EQ(Hud().currentHealth, 70.0f);
    EXPECT_FALSE(Active("Inner"));
    RideTo(Away);
    RideTo({0, 0.5f, 10}); // taken: nothing to pick up
    EXPECT_EQ(Hud().currentHealth, 70.0f);
    RideTo(Away);
    Hud().AddHealth(20.0f); // 90
    GameSeconds(7.5f);
    EXPECT_FALSE(Active("Inner"));
    GameSeconds(0.6f);
    EXPECT_TRUE(Active("Inner"));
    RideTo({0, 0.5f, 10});
    EXPECT_EQ(Hud().currentHealth, 100.0f); // 90 + 30 stops at full
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
}

// A rider who rolls in and never takes off keeps the view for 4 s at most.
TEST_F(Hazards, ARampShowsItsCameraForFourSecondsAndASecondEntryEndsItEarly) {
    eng::GameObject& camera = Find("RampCamera").transform().child(0).game_object();
    EXPECT_FALSE(camera.active_self());
    RollInto({20, 17});
    EXPECT_TRUE(camera.active_self());
    auto* look = camera.get_component<pkg::SmoothLookAt>();
    EXPECT_TRUE(look->enabled());
    EXPECT_EQ(look->target.get(), &OnBicycle("PlayerCollider").transform());
    GameSeconds(3.9f);
    EXPECT_TRUE(camera.active_self());
    GameSeconds(0.2f);
    EXPECT_FALSE(camera.active_self());
    EXPECT_FALSE(look->enabled());

    RideTo(Away);
    RideTo({20, 0.5f, 17});
    EXPECT_TRUE(camera.active_self());
    RideTo(Away);
    RideTo({20, 0.5f, 17});
    EXPECT_FALSE(camera.active_self());
}

// The jump's view ends on the step the rider is back on the ground, long before 4 s.
TEST_F(Hazards, ARampViewEndsWhenTheRiderLands) {
    eng::GameObject& camera = Find("RampCamera").transform().child(0).game_object();
    RollInto({20, 17});
    ASSERT_TRUE(camera.active_self());
    // Off the ramp's lip, 2 m up over the deck beyond it.
    Bicycle().set_position(Bicycle().position() + glm::vec3(0.0f, 2.0f, 8.0f));
    Frames(5);
    EXPECT_TRUE(camera.active_self()) << "still in the air";
    float seconds = 0.0f;
    while (camera.active_self() && seconds < 3.0f) {
        GameSeconds(0.05f);
        seconds += 0.05f;
    }
    EXPECT_FALSE(camera.active_self());
    EXPECT_LT(seconds, 1.2f) << "a 2 m drop lands in about 0.65 s";
    EXPECT_FALSE(camera.get_component<pkg::SmoothLookAt>()->enabled());
}

// The ramp view is no reason to touch the time scale: a pause or revive prompt opened
// while it shows still holds the race when the view ends behind it.
TEST_F(Hazards, ARampViewEndingBehindAPromptLeavesTheRaceHeld) {
    eng::GameObject& camera = Find("RampCamera").transform().child(0).game_object();
    for (const char* prompt : {"PausePanel", "RevivePanel"}) {
        SCOPED_TRACE(prompt);
        RollInto({20, 17});
        ASSERT_TRUE(camera.active_self());
        GameSeconds(3.9f);
        ASSERT_TRUE(camera.active_self()) << "standing in the trigger, never taking off";
        Find(prompt).set_active(true);
        Frames(1);
        ASSERT_FLOAT_EQ(world->time().time_scale(), 0.001f);
        GameSeconds(0.1f); // 100 s of real time at the held scale
        EXPECT_FALSE(camera.active_self()) << "the view's 4 s are over";
        EXPECT_FLOAT_EQ(world->time().time_scale(), 0.001f);
        Find(prompt).set_active(false);
        world->time().set_time_scale(1.0f);
        RideTo(Away);
    }
}

// The way a rider takes through a level: the start, the checkpoints in chain order, then
// the finish (or, on a lap race, the lap line and round to the first checkpoint again).
std::vector<glm::vec2> Way(const LevelData::Level& level) {
    auto flat = [](glm::vec3 p) { return glm::vec2(p.x, p.z); };
    std::vector<glm::vec2> way{flat(level.start.position)};
    std::string id = level.checkpoints.empty() ? "finish" : level.checkpoints.front().id;
    for (std::size_t n = 0; n <= level.checkpoints.size(); ++n) {
        const auto at = std::find_if(level.checkpoints.begin(), level.checkpoints.end(),
                                     [&](const auto& point) { return point.id == id; });
        if (at == level.checkpoints.end()) {
            break;
        }
        way.push_back(flat(at->target.position));
        id = at->next;
    }
    if (level.finish) {
        way.push_back(flat(level.finish->target.position));
    } else if (level.laps && !level.checkpoints.empty()) {
        way.push_back(flat(level.laps->line.position));
        way.push_back(flat(level.checkpoints.front().target.position));
    }
    return way;
}

// A ramp view shows the jump until the landing; a turn inside that stretch would be ridden
// blind. Along the way on from each ramp with a camera, no turn of more than 30 degrees
// comes within the ramp's half length and 15 m (a landing from the fastest take-off).
TEST(RampViews, NoTurnFollowsWithinAViewsSpanOnAnyShippedLevel) {
    const LevelLibrary shipped = LevelLibrary::Load(ShippedLevels());
    for (const auto& [number, level] : shipped.levels()) {
        const std::vector<glm::vec2> way = Way(level);
        for (const LevelData::RampCamera& ramp : level.ramps) {
            SCOPED_TRACE("level " + std::to_string(number) + ", ramp at z " +
                         std::to_string(ramp.ramp.position.z));
            const glm::vec2 at{ramp.ramp.position.x, ramp.ramp.position.z};
            // The stretch of the way the ramp stands on, and how far on its end lies.
            std::size_t leg = 0;
            float nearest = 1e9f;
            float ahead = 0.0f;
            for (std::size_t i = 0; i + 1 < way.size(); ++i) {
                const glm::vec2 d = way[i + 1] - way[i];
                const float length = glm::length(d);
                if (length < 1e-3f) {
                    continue;
                }
                const float t =
                    std::clamp(glm::dot(at - way[i], d) / (length * length), 0.0f, 1.0f);
                const float off = glm::distance(at, way[i] + d * t);
                if (off < nearest) {
                    nearest = off;
                    leg = i;
                    ahead = (1.0f - t) * length;
                }
            }
            ASSERT_LT(nearest, 5.0f) << "the ramp is on the way";
            const float span = ramp.ramp.size.z * 0.5f + 15.0f;
            for (std::size_t v = leg + 1; v + 1 < way.size() && ahead < span; ++v) {
                const glm::vec2 in = glm::normalize(way[v] - way[v - 1]);
                const glm::vec2 out = glm::normalize(way[v + 1] - way[v]);
                const float turn =
                    glm::degrees(std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f)));
                EXPECT_LE(turn, 30.0f) << "a turn " << ahead << " m on from the ramp";
                ahead += glm::distance(way[v + 1], way[v]);
            }
        }
    }
}

TEST_F(Hazards, ACurtainTriggerFlashesTheCurtainOnce) {
    eng::GameObject& curtain = *Hud().BlackCurtain;
    eng::GameObject& trigger = world->create("Curtain");
    trigger.set_active(false);
    trigger.transform().set_position({-10, 0.5f, 60});
    trigger.add_component<eng::BoxCollider>().set_trigger(true);
    trigger.add_component<VehicleSwitcher>();
    trigger.set_active(true);
    RideTo({-10, 0.5f, 60});
    EXPECT_TRUE(curtain.active_self());
    EXPECT_FALSE(trigger.active_self());
    GameSeconds(1.0f);
    EXPECT_FALSE(curtain.active_self()) << "the flash is over and the race in sight again";
}

TEST_F(Hazards, AFallZoneCallsForTheResetButtonAndCostsNothing) {
    auto* attention = Find("ResetButton").get_component<eng::Animator>();
    EXPECT_FALSE(attention->enabled());
    RideTo({-20, 0.5f, 0});
    EXPECT_TRUE(attention->enabled());
    EXPECT_EQ(Hud().currentHealth, 100.0f);
    EXPECT_FALSE(MConstants::isGameOver);
    PlayerSpawner::instance->ResetCar();
    EXPECT_FALSE(attention->enabled());
}

TEST_F(Hazards, TheRaceEndsOnTheThirdValidCrossingInTheFinishingPlace) {
    Manager().totalVehicleReachedBeforePlayer = 1; // an opponent came in first
    Cross({40, 43, 46});
    Cross({40, 43, 46});
    EXPECT_EQ(Manager().PlayerLaps, 2);
    EXPECT_FALSE(MConstants::isGameOver);
    EXPECT_FALSE(Active("Hurdle")); // gone since the first check
    Cross({40, 43, 46});
    EXPECT_EQ(Manager().PlayerLaps, 3);
    EXPECT_EQ(Manager().PlayerPosition, 2);
    EXPECT_TRUE(MConstants::isGameOver);
    EXPECT_FALSE(MConstants::isPlayerWin); // second place
    EXPECT_TRUE(Active("GameOverPanel"));
}

TEST_F(Hazards, ALineCrossingTheCheckerDidNotValidateIsNotCounted) {
    Cross({46});
    EXPECT_EQ(Manager().PlayerLaps, 0);
}

TEST_F(Hazards, TheGuardExplodesOnAnInvalidCrossingAndEndsTheRaceFiveSecondsLater) {
    Cross({40, 43, 46});             // one good lap
    EXPECT_FALSE(Active("LapPost")); // hidden while the rider stayed on it validly
    eng::GameObject& crate = Find("Crate");
    RideTo({0, 0.5f, 43}); // back into the guard after a counted lap, no check since
    EXPECT_FALSE(MConstants::isPlayerWin);
    EXPECT_FALSE(Active("Drum"));
    EXPECT_TRUE(Find("Blast").active_self());
    EXPECT_EQ(Find("Blast").get_component<eng::ParticleSystem>()->play_count(), 1);
    EXPECT_EQ(crate.transform().parent(), nullptr);
    EXPECT_GT(glm::length(crate.get_component<eng::Rigidbody>()->linear_velocity()), 1.0f);
    GameSeconds(4.8f);
    EXPECT_FALSE(Active("GameOverPanel"));
    GameSeconds(0.3f);
    EXPECT_TRUE(Active("GameOverPanel"));
    EXPECT_TRUE(Active("FailUI"));
}

} // namespace
} // namespace race_test
