#include "game/scenery/LightsController.h"

void LightsController::start() {
    carController = game_object().get_component_in_parent<pkg::VehicleController>();
    switch_lights(false);
}

void LightsController::fixed_update() {
    const pkg::VehicleController* car = carController.get();
    if (!car) {
        return;
    }
    // A negative input (which the controllers do not send) leaves the lights as they are.
    if (car->brakeInput > 0.0f && !isLightOn) {
        switch_lights(true);
    } else if (car->brakeInput == 0.0f && isLightOn) {
        switch_lights(false);
    }
}

void LightsController::switch_lights(bool on) {
    isLightOn = on;
    for (const auto& light : Lights) {
        if (eng::GameObject* object = light.get()) {
            object->set_active(on);
        }
    }
}
