/*
 * Reads the bicycle's static speed, so it needs no handle to the bicycle, and rewrites the label
 * on each update.
 */
#include "game/race/SpeedReadout.h"

#include "packages/bicycle/BicycleController.h"

#include <cmath>
#include <string>

std::string SpeedReadout::Format(float kmh) {
    return std::to_string(std::lround(std::abs(kmh))) + " km/h";
}

void SpeedReadout::update() {
    if (eng::Text* text = label.get()) {
        text->text = Format(pkg::BicycleController::bikeSpeed);
    }
}
