#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

// Pale streaks of wind rushing past the chase camera at speed: a stream of small, short-lived
// particles let go a few metres ahead of the camera, which the rider then rides through, so
// they fly past the lens. Nothing below `fromSpeed`; from there the stream grows to `most`
// particles a second at `fullSpeed`. Reads the bicycle's speed read-out
// (pkg::BicycleController::bikeSpeed) each frame. Shows only from the High quality level.
class WindStreaks : public eng::Component {
public:
    // The stream; on an object a few metres ahead of the camera. Set by the scene.
    eng::Handle<eng::ParticleSystem> streaks;
    // Speeds, km/h: where the streaks begin and where they are fullest. Defaults 30 and 55.
    float fromSpeed = 30.0f;
    float fullSpeed = 55.0f;
    // Particles a second at full speed. Default 40.
    float most = 40.0f;

    static constexpr int ShowsFrom = 300; // High

    void update() override;
};
