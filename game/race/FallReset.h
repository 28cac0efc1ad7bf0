#pragma once
#include "engine/core/Component.h"

// Puts a rider who has left the roofs back on the track: once the bicycle has stayed below
// its level's lowest deck for `delaySeconds`, the spawner's reset lifts it onto the last
// checkpoint passed (or the start). One per level, on the level's root, so it watches
// only while its level is the one ridden. A fall costs nothing else: no health, no lap.
class FallReset : public eng::Component {
public:
    // World height (metres) below which the rider has left the roofs: the underside of the
    // level's lowest deck. Set by the level builder; default -1 (a deck 1 m thick at 0).
    float belowHeight = -1.0f;
    // Seconds of game time spent below `belowHeight` before the reset; default 0.5, so the
    // chase camera shows the drop and the rider is back well within a second.
    float delaySeconds = 0.5f;

    void fixed_update() override;

private:
    float below_ = 0.0f; // seconds below so far
};
