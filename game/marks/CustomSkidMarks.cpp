#include "game/marks/CustomSkidMarks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/marks/SAICSkidmarks.h"
#include "game/marks/SkidmarksLookup.h"

#include <cstdio>
#include <string>

namespace {

// "(x, y, z)" with two decimals, as the log shows positions.
std::string point_text(glm::vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return text;
}

} // namespace

void CustomSkidMarks::start() {
    wheelCollider = game_object().get_component<pkg::WheelCollider>();
    skidmarks = find_scene_skidmarks(*this);
}

void CustomSkidMarks::fixed_update() {
    SAICSkidmarks* marks = skidmarks.get();
    pkg::WheelCollider* wheel = wheelCollider.get();
    if (!marks || !wheel) {
        return;
    }
    // In the air there is no contact point: joining the strip to one would draw a streak
    // to the world origin, so the mark breaks and starts again where the wheel lands.
    if (!wheel->isGrounded()) {
        lastSkidmark = -1;
        return;
    }
    const eng::WheelContact& contact = wheel->contact();
    wheelSlipAmountSideways = 1.0f;
    wheelSlipAmountForward = 1.0f;

    const glm::vec3 point = contact.point + glm::vec3(2.0f) * time().fixed_delta_time();
    // Logged every step on purpose; with the log switched off this costs a flag test.
    world().log().info([&] { return "Point " + point_text(point); });
    const float intensity = wheelSlipAmountSideways * 0.5f + wheelSlipAmountForward / 2.5f;
    lastSkidmark = marks->AddSkidMark(point, contact.normal, intensity, lastSkidmark);
}
