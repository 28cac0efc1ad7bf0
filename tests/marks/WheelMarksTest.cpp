/*
 * Checks when two kinds of wheel component leave skid marks and what they add to the mark mesh,
 * then how an AI car takes its speed from a brake zone. A wheel test sets a contact, runs a
 * physics step with step(), and reads the marker and the sections held by SAICSkidmarks. The
 * marker's lastSkidmark links one step to the next: it is the index of the section to join on to,
 * or -1 once the mark is broken. The mark mesh must exist before the first step, because the
 * wheels look for it when they start.
 */
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/marks/CustomSkidMarks.h"
#include "game/marks/SAICBrakeZone.h"
#include "game/marks/SAICSkidmarks.h"
#include "game/marks/SAICWheelCollider.h"
#include "packages/aicar/AICarController.h"
#include "packages/carcontrol/WheelCollider.h"

#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 0.02f; // one frame of this length runs exactly one physics step
constexpr char kNoMarks[] = "No skidmarks object found. Skidmarks will not be drawn. Drag "
                            "''VondraSkidmarksManager'' from Prefabs folder, and drop on to "
                            "your existing scene...";

struct WheelFixture : ::testing::Test {
    eng::World world;
    std::vector<std::string> log;
    SAICSkidmarks* marks = nullptr;

    WheelFixture() {
        // Keeps the text of each line and drops the first argument, so tests compare messages
        // alone.
        world.log().set_sink(
            [this](std::string_view, std::string_view line) { log.emplace_back(line); });
    }
    void add_marks() { marks = &world.create("Skidmarks").add_component<SAICSkidmarks>(); }
    void step() { world.tick(kStep); }
    // Builds a contact on flat ground. Slip is passed in directly, so a test decides it without
    // simulating tyres.
    static eng::WheelContact ground(float forward, float sideways, glm::vec3 point = {0, 0, 0}) {
        eng::WheelContact contact;
        contact.grounded = true;
        contact.point = point;
        contact.normal = {0, 1, 0};
        contact.forward_slip = forward;
        contact.sideways_slip = sideways;
        return contact;
    }
    // Each quad has four vertices of its own. A strip of n joined sections gives n - 1 quads,
    // since the first section has nothing behind it.
    std::size_t quads() const { return marks->mesh()->positions.size() / 4; }
};

struct AIWheelTest : WheelFixture {
    eng::Rigidbody* body = nullptr;
    pkg::WheelCollider* wheel = nullptr;
    SAICWheelCollider* marker = nullptr;

    void SetUp() override {
        add_marks();
        auto& car = world.create("AI car");
        body = &car.add_component<eng::Rigidbody>();
        auto& controller = car.add_component<pkg::AICarController>();
        auto& wheel_object = world.create("wheel", &car);
        wheel = &wheel_object.add_component<pkg::WheelCollider>();
        marker = &wheel_object.add_component<SAICWheelCollider>();
        // Set by hand before the first step; the marker gets its controller from here.
        marker->carController = controller;
        // Well above the speed limit of 1, so tests that leave the speed alone depend on slip
        // only.
        speed(10.0f);
    }
    void speed(float metres_per_second) { body->set_linear_velocity({0, 0, metres_per_second}); }
    void slip(float forward, float sideways) { wheel->set_contact(ground(forward, sideways)); }
};

// Whether a wheel marks, at the boundaries of its two slip thresholds and the speed rule.
struct SlipCase {
    // Also becomes the test's name, so two cases must still differ after punctuation is replaced.
    const char* why;
    float forward;
    float sideways;
    float speed;
    bool marks;
    float intensity; // of the section added, when it marks
};

// Takes the car and wheel from AIWheelTest and runs the test body once per SlipCase.
class AIWheelSlipTest : public AIWheelTest, public ::testing::WithParamInterface<SlipCase> {};

TEST_P(AIWheelSlipTest, MarksOnlyAboveAThresholdAndAboveWalkingPace) {
    const SlipCase& c = GetParam();
    speed(c.speed);
    slip(c.forward, c.sideways);
    marker->lastSkidmark = 7; // a mark in progress, to see whether it breaks
    // A new section gets the index numMarks, so 8 follows on from section 7. Without a mark the
    // count must stay at 8.
    marks->numMarks = 8;
    step();
    if (!c.marks) {
        EXPECT_EQ(marker->lastSkidmark, -1);
        EXPECT_EQ(marks->numMarks, 8);
        return;
    }
    EXPECT_EQ(marker->lastSkidmark, 8);
    // Intensity is |forward| / 2.5 + |sideways| / 2, capped at 1. For slips -0.6 and -0.3 that is
    // 0.24 + 0.15 = 0.39; for 2.5 and 1 the sum of 1.5 becomes 1.
    EXPECT_FLOAT_EQ(marks->skidmarks[8].intensity, c.intensity);
    EXPECT_FLOAT_EQ(marker->wheelSlipAmountForward, std::abs(c.forward));
    EXPECT_FLOAT_EQ(marker->wheelSlipAmountSideways, std::abs(c.sideways));
}

// Both slip limits (0.5 forward, 0.25 sideways) and the speed limit of 1 are strict: a value equal
// to the limit leaves no mark. Passing one slip limit is enough, but the speed must be passed as
// well.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, AIWheelSlipTest,
    ::testing::Values(SlipCase{"both exactly at threshold", 0.5f, 0.25f, 10, false, 0},
                      SlipCase{"forward just over", 0.51f, 0.0f, 10, true, 0.51f / 2.5f},
                      SlipCase{"sideways just over", 0.0f, 0.26f, 10, true, 0.13f},
                      SlipCase{"negative slips count by size", -0.6f, -0.3f, 10, true,
                               0.15f + 0.24f},
                      SlipCase{"sideways 1 alone", 0.0f, 1.0f, 10, true, 0.5f},
                      SlipCase{"forward 2.5 alone is full", 2.5f, 0.0f, 10, true, 1.0f},
                      SlipCase{"over full is clamped", 2.5f, 1.0f, 10, true, 1.0f},
                      SlipCase{"speed exactly 1", 1.0f, 1.0f, 1.0f, false, 0},
                      SlipCase{"standing with spinning wheels", 3.0f, 0.0f, 0.0f, false, 0}),
    [](const auto& param_info) {
        std::string name = param_info.param.why;
        for (char& ch : name) {
            // GoogleTest accepts letters, digits and underscores in these names. The cast matters
            // because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST_F(AIWheelTest, MarksTwoStepsAheadOfTheContact) {
    wheel->set_contact(ground(1.0f, 0.0f, {3, 0, 4}));
    step();
    // 10 m/s along z for two 0.02 s steps, then lifted 0.02 along the normal.
    const glm::vec3 pos = marks->skidmarks[0].pos;
    // z is 4 + 10 x 0.02 x 2 = 4.4. The car does not move sideways, so x stays at 3, and y is the
    // lift alone.
    EXPECT_FLOAT_EQ(pos.x, 3.0f);
    EXPECT_FLOAT_EQ(pos.y, 0.02f);
    EXPECT_FLOAT_EQ(pos.z, 4.4f);
}

TEST_F(AIWheelTest, SlowingToWalkingPaceBreaksTheMarkAndANewOneStartsAfter) {
    slip(1.0f, 0.0f);
    step();
    step(); // one quad so far
    // Under the limit of 1, so the slip of 1.0 no longer counts and the mark breaks.
    speed(0.5f);
    step();
    EXPECT_EQ(marker->lastSkidmark, -1);
    speed(5.0f);
    step();
    EXPECT_EQ(marks->skidmarks[2].lastIndex, -1); // the new mark's first section
    // A frame of no length adds no section. Section 2 stands alone, so there is still one quad;
    // the next step adds section 3, which joins it and makes the second.
    world.tick(0.0f);
    EXPECT_EQ(quads(), 1u);
    step();
    EXPECT_EQ(quads(), 2u);
}

TEST_F(AIWheelTest, AWheelInTheAirBreaksItsMark) {
    slip(1.0f, 0.0f);
    step();
    eng::WheelContact air = ground(1.0f, 0.0f);
    air.grounded = false; // whatever else it says, a wheel in the air does not slip
    wheel->set_contact(air);
    step();
    EXPECT_EQ(marker->lastSkidmark, -1);
}

// Both kinds of marker sit on one wheel, so the two equal log lines are one from each.
TEST_F(WheelFixture, WithoutAMarkMeshEachWheelLogsOnceAndNeverMarks) {
    auto& wheel_object = world.create("wheel");
    auto& wheel = wheel_object.add_component<pkg::WheelCollider>();
    wheel.set_contact(ground(0, 0));
    wheel_object.add_component<SAICWheelCollider>();
    wheel_object.add_component<CustomSkidMarks>();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{kNoMarks, kNoMarks}));

    add_marks(); // too late: the wheels looked when they started
    step();
    step();
    // CustomSkidMarks would mark at any slip on the ground, so a count of 0 shows that it did not
    // pick up the late mesh.
    EXPECT_EQ(marks->numMarks, 0);
    EXPECT_EQ(log.size(), 2u);
}

struct CustomMarksTest : WheelFixture {
    pkg::WheelCollider* wheel = nullptr;
    CustomSkidMarks* marker = nullptr;

    void SetUp() override {
        add_marks();
        auto& wheel_object = world.create("bicycle wheel");
        wheel = &wheel_object.add_component<pkg::WheelCollider>();
        marker = &wheel_object.add_component<CustomSkidMarks>();
    }
    // The log switch is static and outlives the world, so a test that turns it off would silence
    // the tests after it.
    void TearDown() override { eng::Log::set_enabled(true); }
};

// Unlike the AI wheel, this marker ignores the slip values and needs no speed: ground contact
// alone is enough. Five steps give sections 0 to 4, each linked to the one before, hence four
// quads.
TEST_F(CustomMarksTest, MarksAtPointNineWhateverTheSlipInOneUnbrokenStrip) {
    const float slips[][2] = {{0, 0}, {5, 0}, {0, -3}, {0.1f, 0.1f}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        wheel->set_contact(ground(slips[i][0], slips[i][1], {0, 0, float(i)}));
        step();
        EXPECT_EQ(marker->lastSkidmark, i);
    }
    EXPECT_EQ(quads(), 4u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(marks->skidmarks[i].intensity, 0.9f);
        EXPECT_EQ(marks->skidmarks[i].lastIndex, i - 1);
    }
    // The recorded slips are a constant 1, even though the last contact had none.
    EXPECT_FLOAT_EQ(marker->wheelSlipAmountSideways, 1.0f);
    EXPECT_FLOAT_EQ(marker->wheelSlipAmountForward, 1.0f);
}

TEST_F(CustomMarksTest, LogsEachStepsPointUnlessTheLogIsOff) {
    wheel->set_contact(ground(0, 0, {1, 0, 2}));
    step();
    // The point is moved by (2, 2, 2) x the step length before it is logged.
    EXPECT_EQ(log, (std::vector<std::string>{"Point (1.04, 0.04, 2.04)"}));

    eng::Log::set_enabled(false);
    step();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(marks->numMarks, 2); // the mark goes on without the log
}

TEST_F(CustomMarksTest, OffTheGroundTheMarkBreaksRatherThanReachingForTheOrigin) {
    wheel->set_contact(ground(0, 0, {10, 0, 10}));
    step();
    // Its point is the origin. Marking here would stretch a quad from (10, 0, 10) to (0, 0, 0).
    wheel->set_contact(eng::WheelContact{}); // airborne: no point, no normal
    step();
    EXPECT_EQ(marker->lastSkidmark, -1);
    EXPECT_EQ(marks->numMarks, 1);
    wheel->set_contact(ground(0, 0, {10, 0, 14}));
    step();
    // Section 1 directly follows section 0 in the array, but the -1 keeps the gap between them
    // free of a quad.
    EXPECT_EQ(marks->skidmarks[1].lastIndex, -1); // starts afresh where it lands
}

} // namespace

namespace {

TEST(BrakeZoneTest, AnAICarEnteringTheZoneKeepsToItsTargetSpeed) {
    eng::World world;
    auto& zone_object = world.create("brake zone");
    auto& trigger = zone_object.add_component<eng::BoxCollider>();
    trigger.set_trigger(true);
    // The zone sits on the same object as the trigger, and the car is handed just the collider, so
    // it has to reach the target speed through it.
    zone_object.add_component<SAICBrakeZone>().targetSpeed = 35.0f;
    auto& car = world.create("AI car").add_component<pkg::AICarController>();

    // The handlers are called directly, so no physics step or real overlap is involved.
    car.on_trigger_enter(trigger);
    EXPECT_TRUE(car.inBrakeZone);
    EXPECT_FLOAT_EQ(car.brakeZoneSpeed, 35.0f);
    car.on_trigger_exit(trigger);
    EXPECT_FALSE(car.inBrakeZone);
}

} // namespace
