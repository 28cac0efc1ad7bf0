#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

// The race screen's lap counter, "LAP n / N", on a lap race only (its object hides itself
// on any other level). The lap shown is the one being ridden: 1 until the first counted
// lap, never past the last.
class LapReadout : public eng::Component {
public:
    // The label that shows the laps; set by the race screen's builder.
    eng::Handle<eng::Text> label;

    void start() override;
    void update() override;

    // The text for `crossings` counted crossings of the line on a race of `laps` laps.
    static std::string Format(int crossings, int laps);
};
