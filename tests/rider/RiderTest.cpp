/*
 * Tests both sides of controlHub in headless worlds: the touch buttons that write it and the
 * bicycle crank that reads it. Buttons holds or releases press sources, runs enough frames for the
 * ramps to settle and reads the hub's values. Crank writes the hub's axes by hand instead, steps
 * the physics and measures crank angle, stored energy, centre of mass and rider pose. The settings
 * flags and the bike speed are static, so they outlive a test's world and the fixtures reset them.
 */
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "game/rider/MobileButtons.h"
#include "game/rider/controlHub.h"
#include "game/rider/pedalControls.h"
#include "packages/bicycle/BicycleController.h"
#include "packages/carcontrol/CarSettings.h"
#include "packages/carcontrol/PressSource.h"
#include "packages/carcontrol/SteeringWheelControl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The touch buttons filling the hub, one 1/60 s frame at a time.
class Buttons : public ::testing::Test {
protected:
    Buttons() {
        pkg::CarSettings::useAccelerometerForSteering = false;
        pkg::CarSettings::useSteeringWheelForSteering = false;
        hub = &world.create("gameScenario").add_component<controlHub>();
        eng::GameObject& holder = world.create("MobileButtons");
        // The holder stays inactive until the references below are filled, so MobileButtons first
        // becomes active with its hub, buttons and wheel in place.
        holder.set_active(false);
        buttons = &holder.add_component<MobileButtons>();
        buttons->outsideControls = hub;
        // Each name is paired with the address of the handle it fills; the PressSource added here
        // is what Hold later looks up.
        for (auto [name, slot] :
             {std::pair{"Gas", &buttons->gasButton}, std::pair{"Brake", &buttons->brakeButton},
              std::pair{"Left", &buttons->leftButton}, std::pair{"Right", &buttons->rightButton},
              std::pair{"Wheel", &buttons->steeringWheel},
              std::pair{"Boost", &buttons->boostButton},
              std::pair{"Handbrake", &buttons->handbrakeButton}}) {
            eng::GameObject& control = world.create(name, &holder);
            control.add_component<pkg::PressSource>();
            *slot = control;
        }
        wheel = &buttons->steeringWheel->add_component<pkg::SteeringWheelControl>();
        holder.set_active(true);
    }
    ~Buttons() override { pkg::CarSettings::useAccelerometerForSteering = false; }

    void Hold(eng::Handle<eng::GameObject>& control, bool held) {
        control->get_component<pkg::PressSource>()->held = held;
    }
    void Second() { runner.run_frames(60); } // every ramp has reached its end

    // The input system and the runner are built from world, so it has to be declared before them.
    eng::World world;
    eng::Input& input = world.add_system<eng::Input>();
    eng::HeadlessRunner runner{world};
    controlHub* hub = nullptr;
    MobileButtons* buttons = nullptr;
    pkg::SteeringWheelControl* wheel = nullptr;
};

TEST_F(Buttons, GasPedalsAtSevenEighthsAndABrakeKeepsTheLastPedalInput) {
    EXPECT_EQ(controlHub::Instance.get(), hub);
    Hold(buttons->gasButton, true);
    Second();
    EXPECT_FLOAT_EQ(hub->Vertical, 0.875f);
    EXPECT_FALSE(hub->rearBrakeOn);
    // The brake goes down before the gas is lifted. The other way round, Vertical would already be
    // ramping down from 0.875 when the brake froze it.
    Hold(buttons->brakeButton, true);
    runner.run_frames(2); // the brake is past 0.1
    Hold(buttons->gasButton, false);
    Second();
    EXPECT_TRUE(hub->rearBrakeOn);
    EXPECT_FLOAT_EQ(hub->Vertical, 0.875f); // kept while the brake is down
    Hold(buttons->brakeButton, false);
    Second();
    EXPECT_FALSE(hub->rearBrakeOn);
    EXPECT_EQ(hub->Vertical, 0.0f);
}

TEST_F(Buttons, SteeringIsTheUnclampedSumOfButtonsWheelAndTilt) {
    Hold(buttons->leftButton, true);
    Hold(buttons->rightButton, true);
    Second();
    EXPECT_EQ(hub->Horizontal, 0.0f);
    Hold(buttons->leftButton, false);
    // The wheel's value counts although useSteeringWheelForSteering is false here: 1 from the
    // right button plus 0.8 gives 1.8.
    wheel->value = 0.8f;
    Second();
    EXPECT_FLOAT_EQ(hub->Horizontal, 1.8f);
    pkg::CarSettings::useAccelerometerForSteering = true;
    input.set_tilt({0.5f, 0.0f, -0.8f});
    Second();
    EXPECT_FLOAT_EQ(hub->Horizontal, 1.8f + 0.5f * buttons->tiltSensitivity);
}

TEST_F(Buttons, DisabledTheyWriteNothingAndTheHubKeepsItsValues) {
    Hold(buttons->gasButton, true);
    Second();
    buttons->set_enabled(false);
    // Both changes would show if the component still wrote: Vertical would fall to 0 and
    // Horizontal would rise to 1.
    Hold(buttons->gasButton, false);
    Hold(buttons->rightButton, true);
    Second();
    EXPECT_FLOAT_EQ(hub->Vertical, 0.875f);
    EXPECT_EQ(hub->Horizontal, 0.0f);
}

TEST_F(Buttons, HidingAndShowingFollowTheirLists) {
    buttons->disableControlles();
    for (const auto* control :
         {&buttons->gasButton, &buttons->brakeButton, &buttons->leftButton, &buttons->rightButton,
          &buttons->steeringWheel, &buttons->boostButton, &buttons->handbrakeButton}) {
        EXPECT_FALSE((*control)->active_self()) << (*control)->name;
    }
    // Shown again, the steering follows the chosen scheme, so the pads never lie over the
    // wheel and the tilt scheme shows neither.
    struct Scheme {
        bool tilt, wheel;
        bool pads_shown, wheel_shown;
    };
    const bool tilt_was = pkg::CarSettings::useAccelerometerForSteering;
    const bool wheel_was = pkg::CarSettings::useSteeringWheelForSteering;
    // The four rows cover each combination of the two flags. Tilt wins when both are set, so the
    // last row shows neither the pads nor the wheel.
    for (const Scheme s : {Scheme{false, false, true, false}, Scheme{true, false, false, false},
                           Scheme{false, true, false, true}, Scheme{true, true, false, false}}) {
        pkg::CarSettings::useAccelerometerForSteering = s.tilt;
        pkg::CarSettings::useSteeringWheelForSteering = s.wheel;
        // Hiding first clears what the previous row left visible, so each row sees only what
        // enableControlles shows.
        buttons->disableControlles();
        buttons->enableControlles();
        EXPECT_TRUE(buttons->gasButton->active_self());
        EXPECT_TRUE(buttons->brakeButton->active_self());
        EXPECT_EQ(buttons->leftButton->active_self(), s.pads_shown) << s.tilt << s.wheel;
        EXPECT_EQ(buttons->rightButton->active_self(), s.pads_shown) << s.tilt << s.wheel;
        EXPECT_EQ(buttons->steeringWheel->active_self(), s.wheel_shown) << s.tilt << s.wheel;
        EXPECT_FALSE(buttons->boostButton->active_self());
        EXPECT_FALSE(buttons->handbrakeButton->active_self()); // left as it was
    }
    pkg::CarSettings::useAccelerometerForSteering = tilt_was;
    pkg::CarSettings::useSteeringWheelForSteering = wheel_was;
}

// The crank alone, one 0.02 s physics step per frame.
class Crank : public ::testing::Test {
protected:
    Crank() {
        pkg::BicycleController::bikeSpeed = 0.0f;
        hub = &world.create("gameScenario").add_component<controlHub>();
        eng::GameObject& rider = world.create("char_anim");
        animation = &rider.add_component<pkg::RiderAnimation>();
        com = &world.create("CoM").transform();
        eng::GameObject& crank = world.create("bicycle_pedals");
        crank.set_active(false);
        pedals = &crank.add_component<pedalControls>();
        pedals->pedalLeft = world.create("pedal_left", &crank);
        pedals->pedalRight = world.create("pedal_right", &crank);
        pedals->CoM = *com;
        pedals->veloMan = rider.transform();
        crank.set_active(true);
        runner.run_frames(1); // started: found the hub and the rider
    }
    ~Crank() override { pkg::BicycleController::bikeSpeed = 0.0f; }

    // Degrees an object is turned about its X axis against its parent (the pedals turn on
    // the crank, which turns them with it).
    static float TurnOf(const eng::Transform& t) {
        // A turn by t about X has x = sin(t/2) and w = cos(t/2), so twice the arctangent gives t
        // back with its sign; at 20 degrees x is 0.174 and w 0.985. This holds only for a rotation
        // purely about X.
        const glm::quat q = t.local_rotation();
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    }
    float CrankTurn() const { return TurnOf(pedals->transform()); }
    void Steps(int n) { runner.run_frames(n); }

    eng::World world;
    eng::Input& input = world.add_system<eng::Input>();
    eng::HeadlessRunner runner{world, 0.02f};
    controlHub* hub = nullptr;
    pkg::RiderAnimation* animation = nullptr;
    eng::Transform* com = nullptr;
    pedalControls* pedals = nullptr;
};

TEST_F(Crank, PedallingTurnsTheCrankWithTheSpeedAndStoresEnergy) {
    EXPECT_EQ(pedals->outsideControls.get(), hub);
    EXPECT_EQ(pedals->linkToRider.get(), animation);
    pkg::BicycleController::bikeSpeed = 20.0f;
    hub->Vertical = 0.5f;
    const float before = CrankTurn();
    const float energy = pedals->energy;
    Steps(4);
    // Each step turns the crank by a quarter of the speed, 20 * 0.25 = 5 degrees, so four steps
    // make 20. On the crank, the right pedal turns by as much again and the left one by the
    // opposite.
    EXPECT_NEAR(CrankTurn() - before, 4 * 20.0f * 0.25f, 1e-3f);
    EXPECT_NEAR(TurnOf(pedals->pedalRight->transform()), 4 * 20.0f * 0.25f, 1e-3f);
    EXPECT_NEAR(TurnOf(pedals->pedalLeft->transform()), -4 * 20.0f * 0.25f, 1e-3f);
    EXPECT_NEAR(pedals->energy - energy, 0.04f, 1e-4f);
    // The centre of mass sways with the crank: |q.x| / 25 - 0.02.
    const glm::quat q = pedals->transform().local_rotation();
    // At 20 degrees |q.x| is 0.174, which gives 0.174 / 25 - 0.02 = -0.013. As |q.x| lies between
    // 0 and 1, the sway stays within 0.02 either way.
    EXPECT_NEAR(com->local_position().x, std::abs(q.x) / 25.0f - 0.02f, 1e-6f);
}

TEST_F(Crank, ExactlyZeroPedalInputCoastsAndAnEmptyStoreLeavesEverythingStill) {
    pkg::BicycleController::bikeSpeed = 30.0f;
    hub->Vertical = 0.0f;
    const float before = CrankTurn();
    Steps(10);
    EXPECT_EQ(pedals->energy, 0.0f);
    // With no pedal input and nothing stored, even a bike speed of 30 leaves the angle exactly the
    // same.
    EXPECT_EQ(CrankTurn(), before);
}

TEST_F(Crank, CoastingAtRestFromAFullStoreTurnsBackwardsFasterEachStep) {
    pedals->energy = 10.0f;
    hub->Vertical = 0.0f;
    float last = CrankTurn();
    // These are the turns of single steps, not totals: the first gives none and each later one
    // 0.025 degrees more backwards, -0.15 after all four.
    const float expected[] = {0.0f, -0.025f, -0.05f, -0.075f};
    for (float turn : expected) {
        Steps(1);
        EXPECT_NEAR(CrankTurn() - last, turn, 1e-3f);
        last = CrankTurn();
    }
    // With the four steps above, 204 steps have to empty a store of 10. The lower bound leaves
    // room for the last step to carry the energy slightly below 0.
    Steps(200);
    EXPECT_GT(pedals->energy, -0.1f - 1e-4f); // stops at the first value at or below 0
    EXPECT_LE(pedals->energy, 0.0f);
}

TEST_F(Crank, TheStoreNeverRisesAboveAboutTen) {
    hub->Vertical = 1.0f;
    // At the 0.01 a step seen in the pedalling test, 1100 steps would store 11, so a value near 10
    // shows the cap. The upper bound allows one last 0.01 step past it.
    Steps(1100);
    EXPECT_GE(pedals->energy, 10.0f - 1e-3f);
    EXPECT_LE(pedals->energy, 10.01f + 1e-3f);
}

TEST_F(Crank, TheRiderRollsOnlyWhileTheCentreOfMassIsNearTheMiddle) {
    pkg::BicycleController::bikeSpeed = 20.0f;
    hub->Vertical = 1.0f;
    com->set_local_position({0.05f, 0.3f, 0.1f});
    Steps(1);
    // The roll is 200 times the x set before the step: 0.05 * 200 = 10 degrees. The same step then
    // overwrites that x with the sway, so it has to be set again for the next case.
    EXPECT_NEAR(pedals->veloMan->local_euler_angles().z, 0.05f * 200.0f, 1e-2f);
    com->set_local_position({0.2f, 0.3f, 0.1f});
    // The 3 degrees are a marker: an updated roll would come out at 0.2 * 200 = 40 instead.
    pedals->veloMan->set_local_euler_angles({0, 0, 3.0f});
    Steps(1);
    EXPECT_NEAR(pedals->veloMan->local_euler_angles().z, 3.0f, 1e-3f); // not updated
    EXPECT_LT(std::abs(com->local_position().x), 0.1f);                // still recomputed
    EXPECT_EQ(com->local_position().y, 0.3f);
}

// Key 2 (and a controller's X) is the stunt button while held; the bicycle
// makes a hop or a manual of it.
TEST_F(Crank, SteeringShiftsTheRiderSidewaysAndKeyTwoIsTheStuntButton) {
    hub->Horizontal = -2.5f;
    Steps(1);
    // The rider shifts by a tenth of Horizontal, and an input beyond -1 is not cut off.
    EXPECT_FLOAT_EQ(pedals->veloMan->local_position().x, -0.25f);
    input.press(eng::Key::Alpha2);
    Steps(1);
    EXPECT_TRUE(hub->stunt);
    Steps(10);
    EXPECT_TRUE(hub->stunt); // held
    input.release(eng::Key::Alpha2);
    input.press(eng::Key::Space); // the hop's own key: no bicycle here to hop
    Steps(2);
    EXPECT_FALSE(hub->stunt);
    EXPECT_TRUE(animation->animator->trigger_history().empty());
    pedals->StuntManual(); // the timed manual stays as it was
    EXPECT_TRUE(animation->animator->is_trigger_set("manual"));
    // The call itself sets the trigger, but the weight goes from 0 to 1 only in the next step.
    EXPECT_EQ(animation->weightBack(), 0.0f);
    Steps(1);
    EXPECT_EQ(animation->weightBack(), 1.0f);
}

} // namespace
