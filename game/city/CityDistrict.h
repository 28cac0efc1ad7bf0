#pragma once
#include "engine/core/Component.h"
#include "game/city/CitySite.h"
#include "game/scenery/Quality.h"

// The city round one level, built when the level is first switched on: a race scene
// holds every level, and only the one ridden needs its city (planning and meshing a
// district takes a few milliseconds, and its mesh a few megabytes).
class CityDistrict : public eng::Component {
public:
    // The level's pieces, route and look; set by whoever places the component.
    CitySite site;
    // How much of the city to build (CityBuilder). Default: the program's level.
    Quality quality = Quality::Highest;

    void awake() override;
};
