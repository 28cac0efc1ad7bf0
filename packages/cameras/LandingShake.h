#pragma once
#include "engine/core/Component.h"

namespace pkg {

// A small shake of the chase camera when the bicycle it follows lands hard. Sits on the
// camera object under a FollowTarget rig and moves only its own local place and pitch, so
// the rig keeps following as before. A landing is the bicycle's fall stopped within one
// frame: the rise of its vertical speed beyond `hardLanding` starts a shake that grows with
// it and dies out over `duration`. Made of fixed sines of the time since landing, so the
// same ride shakes alike every run. Enabled flag = component enabled.
class LandingShake : public eng::Component {
public:
    // The vertical speed taken away in one frame that counts as a hard landing, m/s.
    // Default 5.5 (a drop of about 1.5 m): the drop of a spawn or a kerb stays still.
    float hardLanding = 5.5f;
    // The speed taken away that gives the strongest shake, m/s. Default 10.
    float hardest = 10.0f;
    // The strongest shake: metres up and down, degrees of pitch. Defaults 0.06 and 1.2.
    float amplitude = 0.06f;
    float pitchDegrees = 1.2f;
    // Seconds the shake lasts. Default 0.4.
    float duration = 0.4f;

    void late_update() override;
    void on_disable() override;
    // 0..1: how strong the shake is this frame (0 when still).
    float strength() const;

private:
    float fall_speed_ = 0.0f; // the bicycle's vertical speed last frame, m/s
    float strength_ = 0.0f;   // of the last landing, 0..1
    float since_ = 1e9f;      // seconds since it
    bool seen_ = false;
};

} // namespace pkg
