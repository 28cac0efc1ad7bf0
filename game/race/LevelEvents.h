#pragma once
#include "engine/core/Component.h"

// Binds a level's scene events to the race, on the level object next to its Level: while
// the race waits for the mission panel the story camera and the intro cameras show in turn;
// when the race goes live the intro cameras go and the opponents start one after another
// (Level::DeActiveCameras) and the level manager notes the start time; when the race is over
// the level collects its opponents' times (Level::setTimesList).
class LevelEvents : public eng::Component {
public:
    // How long each view shows while the race waits, seconds. Default 3.
    float secondsPerCamera = 3.0f;

    void update() override;

private:
    enum class Phase { Waiting, Live, Over };
    Phase phase = Phase::Waiting;
    float waited = 0.0f; // seconds of game time spent waiting
    int shown = 0;       // the intro camera showing (1-based); 0: the story camera
};
