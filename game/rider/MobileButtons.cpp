#include "game/rider/MobileButtons.h"

#include "engine/core/GameObject.h"
#include "game/rider/controlHub.h"

namespace {

void Show(const eng::Handle<eng::GameObject>& control, bool shown) {
    if (eng::GameObject* object = control.get()) {
        object->set_active(shown);
    }
}

} // namespace

void MobileButtons::disableControlles() {
    for (const auto* control : {&gasButton, &leftButton, &rightButton, &brakeButton, &steeringWheel,
                                &handbrakeButton, &boostButton, &gearButton}) {
        Show(*control, false);
    }
}

void MobileButtons::enableControlles() {
    for (const auto* control :
         {&gasButton, &leftButton, &rightButton, &brakeButton, &steeringWheel}) {
        Show(*control, true);
    }
    Show(boostButton, false);
    // Showing every steering control whatever the scheme laid the arrow pads over the wheel
    // and brought them back in the tilt scheme; the scheme decides which steering shows.
    ShowSteeringControls();
}

void MobileButtons::onControlsRead() {
    controlHub* hub = outsideControls.get();
    if (hub == nullptr) {
        return;
    }
    if (brakeInput > BrakeThreshold) {
        hub->rearBrakeOn = true;
    } else {
        hub->rearBrakeOn = false;
        hub->Vertical = gasInput * PedalShare;
    }
    hub->Horizontal = (0.0f - leftInput) + rightInput + steeringWheelInput + tiltInput;
}
