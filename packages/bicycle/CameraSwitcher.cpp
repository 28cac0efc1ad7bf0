/*
 * Swaps two camera objects by their active state, with one flag that the toggle flips and the
 * crash check in update reads.
 */
#include "packages/bicycle/CameraSwitcher.h"

#include "engine/core/World.h"
#include "packages/bicycle/FrontCameraSource.h"
#include "packages/bicycle/RiderInput.h"

namespace pkg {

void CameraSwitcher::SwitchCamera() {
    if (!source_) {
        source_ = world().find_component<FrontCameraSource>(true);
    }
    if (!source_) {
        return;
    }
    eng::GameObject* front = source_->front_camera_view();
    // The flag still holds the old view here: when false, the back object goes off and the front
    // on, so it must flip last.
    if (eng::GameObject* back = backCamera.get()) {
        back->set_active(IsFrontCamera);
    }
    if (front) {
        front->set_active(!IsFrontCamera);
    }
    IsFrontCamera = !IsFrontCamera;
}

bool CameraSwitcher::riderCrashed() const {
    const RiderInput* hub = RiderInput::live(world());
    return hub && hub->isCrashed;
}

void CameraSwitcher::update() {
    // Testing the flag first keeps a lasting crash from toggling the view back to the front.
    if (IsFrontCamera && riderCrashed()) {
        SwitchCamera();
    }
}

} // namespace pkg
