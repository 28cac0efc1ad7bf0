// Level 1 from its shipped file, ridden from the start to the results by writing nothing but
// the rider's input hub each frame: no teleporting, the real bicycle, triggers and screens.
#include "tests/race/RaceFixture.h"

#include "engine/ui/Text.h"
#include "game/race/CheckPointController.h"
#include "game/race/Timer.h"
#include "game/rider/controlHub.h"
#include "packages/bicycle/BicycleController.h"

#include <algorithm>
#include <cmath>

namespace race_test {
namespace {

// A rider that steers at the guide arrow's target (the next checkpoint) and holds a speed,
// slower when close to a checkpoint where the way on turns sharply.
class Rider {
public:
    explicit Rider(const LevelData::Level& level) {
        for (const LevelData::Checkpoint& point : level.checkpoints) {
            chain.push_back(point.target.position);
        }
        chain.push_back(level.finish->target.position);
    }

    void Drive(pkg::RiderInput& hub, const eng::Transform& bicycle, glm::vec3 target) const {
        const glm::vec3 p = bicycle.position();
        glm::vec3 to = target - p;
        glm::vec3 ahead = bicycle.forward();
        to.y = ahead.y = 0.0f;
        to = glm::normalize(to);
        ahead = glm::normalize(ahead);
        // With +z ahead and +x to the right, a target on the right gives a positive error.
        const float error = std::atan2(glm::cross(ahead, to).y, glm::dot(ahead, to));
        hub.Horizontal = std::clamp(error * 2.5f, -1.0f, 1.0f);
        const float near = glm::distance(glm::vec2(p.x, p.z), glm::vec2(target.x, target.z));
        const float kmh = near < 12.0f && SharpTurnAt(target) ? 14.0f : 26.0f;
        hub.Vertical = pkg::BicycleController::bikeSpeed < kmh ? 0.875f : 0.0f;
        hub.rearBrakeOn = pkg::BicycleController::bikeSpeed > kmh + 4.0f;
    }

private:
    bool SharpTurnAt(glm::vec3 target) const {
        for (std::size_t i = 1; i + 1 < chain.size(); ++i) {
            if (glm::distance(chain[i], target) < 0.5f) {
                glm::vec3 in = chain[i] - chain[i - 1];
                glm::vec3 out = chain[i + 1] - chain[i];
                in.y = out.y = 0.0f;
                return glm::dot(glm::normalize(in), glm::normalize(out)) < 0.7f; // over 45 degrees
            }
        }
        return false;
    }

    std::vector<glm::vec3> chain; // the checkpoints' targets in riding order, the finish last
};

TEST_F(RaceTest, LevelOneRiddenOnHubValuesAloneEndsInAWin) {
    StartStore();
    const LevelLibrary shipped = LevelLibrary::Load(ShippedLevels());
    ASSERT_NE(shipped.Numbered(1), nullptr);
    const Rider rider(*shipped.Numbered(1));
    OpenShipped(1);
    ASSERT_TRUE(Active("MissionInfo"));
    Click("Start", "MissionInfo");
    Frames(1);
    ASSERT_TRUE(MConstants::isGameStarted);

    pkg::RiderInput& hub = *controlHub::Instance;
    std::vector<glm::vec3> targets; // each new target of the guide arrow, in order
    bool flew = false;
    for (int frame = 0; frame < 60 * 60 && !MConstants::isGameOver; ++frame) {
        const eng::GameObject* target = CheckPointController::instance->targetCheckPoint.get();
        ASSERT_NE(target, nullptr);
        const glm::vec3 at = target->transform().position();
        if (targets.empty() || glm::distance(targets.back(), at) > 0.1f) {
            targets.push_back(at);
        }
        rider.Drive(hub, Bicycle(), at);
        Frames(1);
        flew = flew || Bicycle().position().y > 1.2f; // up and over the ramp
    }
    ASSERT_TRUE(MConstants::isGameOver);
    EXPECT_TRUE(MConstants::isPlayerWin);
    EXPECT_EQ(targets.size(), 4u); // three checkpoints and the finish, each reached in turn
    EXPECT_TRUE(flew);
    EXPECT_EQ(HudMenuManager::instance->currentHealth, HudMenuManager::MAX_HEALTH); // no crash

    for (int frame = 0; frame < 60 * 5; ++frame) {
        hub.Vertical = 0.0f;
        hub.Horizontal = 0.0f;
        hub.rearBrakeOn = true;
        Frames(1);
    }
    EXPECT_TRUE(Active("GameOverPanel"));
    EXPECT_TRUE(Active("WinUI"));
    EXPECT_EQ((*Record().StarsList)[0], 3);
    EXPECT_EQ(Record().LastUnlockedLevel, 2);
}

// The same ride with the stunt key worked on the way (a manual on the first straight, then
// a tap every two seconds): the tricks show on the screen and the race goes as before:
// every checkpoint in turn, the clock on game time, no damage, a win.
TEST_F(RaceTest, LevelOneRiddenWithHopsAndAManualKeepsTheRacesRules) {
    StartStore();
    const LevelLibrary shipped = LevelLibrary::Load(ShippedLevels());
    ASSERT_NE(shipped.Numbered(1), nullptr);
    const Rider rider(*shipped.Numbered(1));
    OpenShipped(1);
    Click("Start", "MissionInfo");
    Frames(1);
    ASSERT_TRUE(MConstants::isGameStarted);
    const double started = world->time().time();

    pkg::RiderInput& hub = *controlHub::Instance;
    eng::Input& keys = *world->system<eng::Input>();
    const eng::Text& line = *Find("Trick").get_component<eng::Text>();
    std::vector<std::string> lines; // each line as it appears
    std::string shown;
    std::vector<int> frames_shown{0}; // frames each line stayed (the first: none yet)
    std::size_t targets = 0;
    const eng::GameObject* last = nullptr;
    for (int frame = 0; frame < 60 * 60 && !MConstants::isGameOver; ++frame) {
        const eng::GameObject* target = CheckPointController::instance->targetCheckPoint.get();
        ASSERT_NE(target, nullptr);
        targets += target != last ? 1 : 0;
        last = target;
        if (frame == 90) {
            keys.press(eng::Key::Alpha2); // held from 1.5 s to 3.5 s: a manual
        } else if (frame == 210 || (frame > 240 && frame % 120 == 5)) {
            keys.release(eng::Key::Alpha2);
        } else if (frame > 240 && frame % 120 == 0) {
            keys.press(eng::Key::Alpha2); // tapped for five frames: a hop
        }
        rider.Drive(hub, Bicycle(), target->transform().position());
        Frames(1);
        if (!line.text.empty() && line.text != shown) {
            lines.push_back(line.text);
            frames_shown.push_back(0);
        }
        frames_shown.back() += line.text.empty() ? 0 : 1;
        shown = line.text;
    }
    ASSERT_TRUE(MConstants::isGameOver);
    EXPECT_TRUE(MConstants::isPlayerWin);
    EXPECT_EQ(targets, 4u);
    EXPECT_EQ(HudMenuManager::instance->currentHealth, HudMenuManager::MAX_HEALTH);
    EXPECT_NEAR(Timer::Instance->ElapsedTime(), world->time().time() - started, 0.1);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Manual ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "Bunny hop!");
    EXPECT_NEAR(frames_shown[1], 120, 2); // two seconds, then the line empties
}

} // namespace
} // namespace race_test

namespace race_test {
namespace {

// The race rides the save record's stats of the chosen bicycle, upgrades included, not the
// garage's defaults: an upgrade bought in the garage is felt on the roofs.
TEST_F(RaceTest, TheRaceRidesTheRecordsStatsOfTheChosenBicycle) {
    PlayerDataSerializeable& record = StartStore();
    record.CurrentSelectedVehicle = 2;
    PlayerCar& car = (*record.CarsList)[1];
    car.Speed *= 1.21f; // two upgrades
    car.Acceleration *= 1.21f;
    car.Control *= 1.21f;
    OpenShipped(1);
    const auto* bike = Bicycle().game_object().get_component<pkg::BicycleController>();
    ASSERT_NE(bike, nullptr);
    EXPECT_FLOAT_EQ(bike->stats().Speed, car.Speed);
    EXPECT_FLOAT_EQ(bike->stats().Acceleration, car.Acceleration);
    EXPECT_FLOAT_EQ(bike->stats().Control, car.Control);
}

} // namespace
} // namespace race_test
