#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "packages/carcontrol/VehicleController.h"

#include <vector>

// Switches a vehicle's brake lights with its brake input: on while it brakes, off once the
// input is back to exactly 0.
class LightsController : public eng::Component {
public:
    // The light objects to switch; set by the scene.
    std::vector<eng::Handle<eng::GameObject>> Lights;
    // The vehicle controller on this object or a parent, found when first started.
    eng::Handle<pkg::VehicleController> carController;
    // The lights are on.
    bool isLightOn = false;

    void start() override;
    void fixed_update() override;

private:
    void switch_lights(bool on);
};
