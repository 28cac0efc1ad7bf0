/*
 * Turns the crank and moves the rider from the hub's input and the bicycle's speed. start() finds
 * the hub and the rider animation by object name; without a hub, fixed_update() does nothing. Each
 * physics step goes through Pedal or Coast, which share the stored energy and both turn the crank
 * with Turn, and then shifts the rider sideways. update() works per frame instead, writing the
 * stunt state into the same hub and starting the stunts.
 */
#include "game/rider/pedalControls.h"

#include "game/rider/ControlBindingsController.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/rider/controlHub.h"
#include "packages/bicycle/BicycleController.h"

#include <cmath>

namespace {

// Turns an object about its own X axis; turns accumulate step after step.
void TurnAboutX(eng::Transform& object, float degrees) {
    // Multiplying on the right applies the step in the object's own frame; the other order would
    // turn it about the world's X axis.
    object.set_rotation(object.rotation() *
                        glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)));
}

} // namespace

void pedalControls::start() {
    if (eng::GameObject* scenario = world().find("gameScenario")) {
        ctrlHub = scenario;
        outsideControls = scenario->get_component<controlHub>();
    }
    if (eng::GameObject* rider = world().find("char_anim")) {
        linkToRider = rider->get_component<pkg::RiderAnimation>();
    }
}

// With a = 20 the crank and the right pedal are given +5 degrees and the left pedal -5.
void pedalControls::Turn(float a) {
    TurnAboutX(transform(), a * TurnPerKmh);
    if (eng::GameObject* right = pedalRight.get()) {
        TurnAboutX(right->transform(), (0.0f - a) * -TurnPerKmh);
    }
    if (eng::GameObject* left = pedalLeft.get()) {
        TurnAboutX(left->transform(), (0.0f - a) * TurnPerKmh);
    }
}

void pedalControls::Pedal(float speed) {
    Turn(speed);
    // Tested before the gain, so the energy can end one step slightly above EnergyFull.
    if (energy < EnergyFull) {
        energy += EnergyGain;
    }
    eng::Transform* com = CoM.get();
    if (com == nullptr) {
        return;
    }
    // Read before the marker moves below, so the rider's roll follows the marker's place from the
    // previous step.
    const float x = com->local_position().x;
    if (eng::Transform* rider = veloMan.get(); rider != nullptr && std::abs(x) < 0.1f) {
        const glm::vec3 angles = rider->local_euler_angles();
        rider->set_local_euler_angles({angles.x, angles.y, x * 200.0f});
    }
    const glm::quat crank = transform().local_rotation();
    glm::vec3 position = com->local_position();
    // The x of a unit quaternion lies in -1..1, so the marker stays within -0.02..0.02; a crank.x
    // of 0.5 puts it at 0.
    position.x = std::abs(crank.x) / 25.0f - 0.02f;
    com->set_local_position(position);
}

void pedalControls::Coast(float speed) {
    if (energy <= 0.0f) {
        return;
    }
    // The crank slows as the energy drains: at speed 20 with 4 left it turns by 20 - 6 = 14, which
    // is 3.5 degrees.
    Turn(speed - (EnergyFull - energy));
    energy -= EnergySpend;
}

void pedalControls::fixed_update() {
    const controlHub* hub = outsideControls.get();
    if (hub == nullptr) {
        return;
    }
    const float speed = pkg::BicycleController::bikeSpeed;
    if (hub->Vertical > 0.0f) {
        Pedal(speed);
    } else {
        Coast(speed);
    }
    if (eng::Transform* rider = veloMan.get()) {
        glm::vec3 position = rider->local_position();
        // Set outright rather than added, so the rider returns to the middle when the steering
        // does.
        position.x = hub->Horizontal / 10.0f;
        rider->set_local_position(position);
    }
}

void pedalControls::update() {
    const auto* input = world().system<eng::Input>();
    if (input == nullptr) {
        return;
    }
    // The stunt key and button are the player's to choose (2 and X out of the box):
    // the bicycle hops on a tap and rides a manual while it is held.
    if (controlHub* hub = outsideControls.get()) {
        hub->stunt =
            ControlBindingsController::Current().Held(*input, ControlBindings::Action::Stunt);
    }
    // This key and those below are read directly, so changing the bindings does not move them.
    if (input->pressed(eng::Key::Space)) {
        StuntBunnyHope();
    }
    if (input->pressed(eng::Key::N)) {
        StuntBackFlip360();
    }
    if (input->pressed(eng::Key::M)) {
        StuntTurnLeft180();
    }
    if (input->pressed(eng::Key::B)) {
        StuntBunnyShiftRight();
    }
    if (input->pressed(eng::Key::Slash)) {
        StuntHoldForOneSecond();
    }
}

void pedalControls::StuntManual() {
    if (pkg::RiderAnimation* rider = linkToRider.get()) {
        rider->PlayStunt("manual");
    }
}

void pedalControls::StuntBunnyHope() {
    // The crank hangs in the bicycle's tree; its root carries the bicycle.
    if (auto* bicycle = transform().root().game_object().get_component<pkg::BicycleController>()) {
        bicycle->BunnyHop();
    }
}
void pedalControls::StuntBackFlip360() {
    start_routine(OneFrameStunt());
}
void pedalControls::StuntTurnLeft180() {
    start_routine(OneFrameStunt());
}
void pedalControls::StuntBunnyShiftRight() {
    start_routine(OneFrameStunt());
}
void pedalControls::StuntHoldForOneSecond() {
    start_routine(OneFrameStunt());
}

// The await makes this a coroutine, which gives start_routine a Routine to run.
eng::Routine pedalControls::OneFrameStunt() {
    co_await eng::next_frame();
}
