#include "tests/race/RaceFixture.h"

#include "engine/render/MeshRenderer.h"
#include "game/progress/GhostFile.h"
#include "game/progress/GhostRun.h"
#include "game/progress/PlayerOptionsController.h"
#include "game/race/GhostRecorder.h"
#include "game/race/GhostRider.h"
#include "game/race/LevelsManager.h"
#include "game/rider/controlHub.h"

#include <glm/gtc/quaternion.hpp>

#include <fstream>

namespace race_test {
namespace {

GhostRun::Pose At(float t) {
    GhostRun::Pose pose;
    pose.position = {std::sin(t) * 30.0f, 2.0f + std::cos(t * 3.0f), t * 9.0f};
    pose.rotation = glm::angleAxis(t, glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f)));
    pose.crank = std::fmod(t * 400.0f, 360.0f);
    return pose;
}

// A minute of riding with a reset in it (a jump far beyond a step) comes back from the file
// as it was kept, at about 14 bytes a step.
TEST(GhostRunTest, AMinuteOfRidingRoundTripsCompactly) {
    GhostRun run;
    for (int i = 0; i < 3000; ++i) {
        GhostRun::Pose pose = At(static_cast<float>(i) * 0.02f);
        if (i >= 1500) {
            pose.position += glm::vec3(0.0f, 0.0f, -400.0f); // put back at a checkpoint
        }
        run.Add(pose);
    }
    for (int i = 0; i < 3000; i += 97) {
        const GhostRun::Pose wanted = At(static_cast<float>(i) * 0.02f);
        const glm::vec3 shift = i >= 1500 ? glm::vec3(0, 0, -400) : glm::vec3(0.0f);
        EXPECT_LT(glm::distance(run.poses[i].position, wanted.position + shift), 0.001f) << i;
        EXPECT_GT(std::abs(glm::dot(run.poses[i].rotation, wanted.rotation)), 0.99999f) << i;
    }
    const std::vector<std::uint8_t> bytes = run.Encode();
    EXPECT_LT(bytes.size(), 3000u * 15u) << "per minute of riding";
    const GhostRun::Decoded back = GhostRun::Decode(bytes);
    ASSERT_TRUE(back.run) << back.error;
    ASSERT_EQ(back.run->poses.size(), run.poses.size());
    for (std::size_t i = 0; i < run.poses.size(); ++i) {
        EXPECT_EQ(back.run->poses[i].position, run.poses[i].position) << i;
        EXPECT_EQ(back.run->poses[i].crank, run.poses[i].crank) << i;
        EXPECT_GT(std::abs(glm::dot(back.run->poses[i].rotation, run.poses[i].rotation)), 0.99999f);
    }
}

// A pose off the millimetre grid of the one before (a file may hold one) is written as it
// is, so writing what was read gives back the same poses to the bit.
TEST(GhostRunTest, APoseOffTheGridOfTheOneBeforeComesBackToTheBit) {
    GhostRun run;
    run.poses.push_back({{0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), 0.0f});
    run.poses.push_back({{0.0004f, 1.0f / 3.0f, 2.0f}, glm::quat(1, 0, 0, 0), 0.0f});
    const GhostRun::Decoded back = GhostRun::Decode(run.Encode());
    ASSERT_TRUE(back.run) << back.error;
    EXPECT_EQ(back.run->poses[1].position, run.poses[1].position);
}

TEST(GhostRunTest, ADamagedFileIsRefusedWithItsReason) {
    GhostRun run;
    for (int i = 0; i < 10; ++i) {
        run.Add(At(static_cast<float>(i) * 0.02f));
    }
    const std::vector<std::uint8_t> good = run.Encode();
    struct Row {
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    std::vector<Row> rows;
    rows.push_back({{}, "not a ghost file"});
    rows.push_back(
        {std::vector<std::uint8_t>(good.begin(), good.end() - 3), "cut short at pose 9"});
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    rows.push_back({trailing, "bytes after its last pose"});
    std::vector<std::uint8_t> many = good;
    many[12] = many[13] = many[14] = many[15] = 0xff; // four billion poses
    rows.push_back({many, "longer than the longest race"});
    std::vector<std::uint8_t> relative = good;
    relative[16] = 0; // the first pose must stand on its own
    rows.push_back({relative, "pose 0 is damaged"});
    std::vector<std::uint8_t> nan_step = good;
    nan_step[8] = nan_step[9] = nan_step[10] = nan_step[11] = 0xff;
    rows.push_back({nan_step, "step length"});
    for (const Row& row : rows) {
        const GhostRun::Decoded decoded = GhostRun::Decode(row.bytes);
        EXPECT_FALSE(decoded.run) << row.reason;
        EXPECT_NE(decoded.error.find(row.reason), std::string::npos) << decoded.error;
    }
}

TEST(GhostRunTest, SamplesBlendBetweenStepsAndTheCrankTurnsTheShortWay) {
    GhostRun run;
    GhostRun::Pose a;
    a.crank = 350.0f;
    GhostRun::Pose b;
    b.position = {0.0f, 0.0f, 1.0f};
    b.crank = 10.0f;
    run.Add(a);
    run.Add(b);
    const GhostRun::Pose half = *run.Sample(0.5f);
    EXPECT_NEAR(half.position.z, 0.5f, 1e-4f);
    EXPECT_NEAR(std::fmod(half.crank + 360.0f, 360.0f), 0.0f, 1.5f);
    EXPECT_EQ(run.Sample(-3.0f)->position, run.poses[0].position);
    EXPECT_EQ(run.Sample(99.0f)->position, run.poses[1].position);
    EXPECT_FALSE(GhostRun().Sample(0.0f));
}

// Level 1 ridden with the pedal held: the recording, kept as the ghost, is ridden by the
// ghost in the next race on the same inputs, right where the player's bicycle is.
TEST_F(RaceTest, AGhostRecordedAndPlayedBackMatchesTheRunsPoses) {
    StartStore();
    const auto ride = [&](int frames, const std::function<void()>& each) {
        OpenShipped(1);
        Click("Start", "MissionInfo");
        Frames(1);
        for (int frame = 0; frame < frames; ++frame) {
            controlHub::Instance->Vertical = 1.0f;
            Frames(1);
            each();
        }
    };
    ride(240, [] {});

    ASSERT_GT(GhostRecorder::Instance->Steps(), 150u);
    ASSERT_TRUE(GhostRecorder::Instance->Keep(1));
    EXPECT_TRUE(fs::is_regular_file(GhostFile::Path(*world, 1)));

    const GhostRider* ghost = world->find_component<GhostRider>();
    int compared = 0;
    ride(200, [&] { // within the ghost's run
        ghost = world->find_component<GhostRider>();
        const eng::GameObject* figure = ghost ? ghost->figure.get() : nullptr;
        ASSERT_NE(figure, nullptr);
        ASSERT_TRUE(figure->active_self());
        ASSERT_TRUE(ghost->Run());
        // The recorder keeps the pose each step starts from: after n steps the bicycle
        // stands at the ghost's pose n.
        const auto steps = static_cast<float>(GhostRecorder::Instance->Steps());
        const GhostRun::Pose at = *ghost->Run()->Sample(steps);
        EXPECT_LT(glm::distance(at.position, Bicycle().position()), 0.002f) << steps;
        // The figure is drawn between the last two steps, as the bicycle is.
        const glm::vec3 drawn = figure->transform().position();
        EXPECT_LE(glm::distance(drawn, ghost->Run()->Sample(steps - 1.0f)->position) +
                      glm::distance(drawn, at.position),
                  glm::distance(ghost->Run()->Sample(steps - 1.0f)->position, at.position) +
                      0.002f);
        ++compared;
    });
    EXPECT_EQ(compared, 200);

    EXPECT_TRUE(ghost->HasGhost());
    EXPECT_EQ(world->find("GhostFigure")->get_component<eng::Rigidbody>(), nullptr);
}

// The colour-blind option draws the next ring cyan and the guide arrow orange, which stay
// apart for every common kind of colour blindness; out of the box they are green and yellow.
TEST_F(RaceTest, TheColourBlindOptionGivesTheRingAndArrowColoursThatStayApart) {
    StartStore();
    auto& options = world->create("Options").add_component<PlayerOptionsController>();
    options.game_object().dont_destroy_on_load();
    for (const bool colour_blind : {false, true}) {
        options.options.colour_blind = colour_blind;
        OpenShipped(1);
        const glm::vec4 ring = LevelsManager::instance->greenCheckPointMaterial->color;
        const auto* arrow = OnBicycle("ArrowMesh").get_component<eng::MeshRenderer>();
        const glm::vec4 pointer = arrow->shared_material()->color;
        if (colour_blind) {
            EXPECT_GT(ring.b, ring.g) << "cyan leans to blue";
            EXPECT_LT(pointer.g, 0.5f) << "orange, not yellow";
        } else {
            EXPECT_GT(ring.g, ring.b);
            EXPECT_GT(pointer.g, 0.8f);
        }
    }
}

} // namespace
} // namespace race_test
