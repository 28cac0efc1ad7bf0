#include "game/marks/SAICWheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/marks/SAICSkidmarks.h"
#include "game/marks/SkidmarksLookup.h"

#include <cmath>
#include <glm/geometric.hpp>

void SAICWheelCollider::start() {
    wheelCollider = game_object().get_component<pkg::WheelCollider>();
    if (pkg::AICarController* car = carController.get()) {
        carRigid = car->game_object().get_component<eng::Rigidbody>();
    }
    skidmarks = find_scene_skidmarks(*this);
}

void SAICWheelCollider::fixed_update() {
    SAICSkidmarks* marks = skidmarks.get();
    pkg::WheelCollider* wheel = wheelCollider.get();
    if (!marks || !wheel) {
        return;
    }
    // A wheel in the air reports no contact: no slip, so its mark breaks.
    const eng::WheelContact contact = wheel->isGrounded() ? wheel->contact() : eng::WheelContact{};
    wheelSlipAmountSideways = std::fabs(contact.sideways_slip);
    wheelSlipAmountForward = std::fabs(contact.forward_slip);

    if (wheelSlipAmountForward > 0.5f || wheelSlipAmountSideways > startSlipValue) {
        const eng::Rigidbody* body = carRigid.get();
        const glm::vec3 velocity = body ? body->linear_velocity() : glm::vec3(0.0f);
        // Two steps ahead, so the mark keeps up with the car by the time it is drawn.
        const glm::vec3 point = contact.point + 2.0f * velocity * time().fixed_delta_time();
        if (glm::length(velocity) > 1.0f) {
            const float intensity = wheelSlipAmountSideways * 0.5f + wheelSlipAmountForward / 2.5f;
            lastSkidmark = marks->AddSkidMark(point, contact.normal, intensity, lastSkidmark);
            return;
        }
    }
    lastSkidmark = -1;
}
