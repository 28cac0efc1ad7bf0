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
    // Build on the first update instead of at wake: the menu's backdrop waits until the
    // first picture is on screen. Default false (a level's city is there from its start).
    bool afterFirstFrame = false;

    void awake() override;
    void update() override;

private:
    void BuildOnce();
    bool built_ = false;
    int updates_ = 0;
};
