#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// The race screen's speed read-out: the ridden bicycle's speed in whole km/h, each frame.
class SpeedReadout : public eng::Component {
public:
    // The label that shows the speed; set by the race screen's builder.
    eng::Handle<eng::Text> label;

    void update() override;

    // "27 km/h" for 26.6 km/h; a speed below zero (rolling back) reads as its size.
    static std::string Format(float kmh);
};
