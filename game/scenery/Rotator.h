#pragma once
#include "engine/core/Component.h"

// Swings its object back and forth about its local z axis; one full swing takes
// 2 pi x _Period seconds of game time.
class Rotator : public eng::Component {
public:
    // Largest swing angle, degrees.
    float _Angle = 0.0f;
    // Time divisor of the swing, seconds.
    float _Period = 1.0f;

    void update() override;

private:
    float _Time = 0.0f; // accumulated frame time, seconds
};
