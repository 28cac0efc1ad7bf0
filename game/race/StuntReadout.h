#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "packages/bicycle/BicycleStunts.h"

#include <string>

namespace pkg {
class BicycleController;
}

// The race screen's trick line: a clean bunny hop or a manual held long enough shows
// "Bunny hop!" or "Manual 12 m" for `showSeconds`, then the line empties. It watches the
// player's bicycle (the object tagged "Player"); tricks only show, they score nothing.
class StuntReadout : public eng::Component {
public:
    eng::Handle<eng::Text> label;
    float showSeconds = 2.0f;

    void update() override;

    // The line for a trick ("" for none); a manual in whole metres.
    static std::string Format(const pkg::BicycleStunts::Trick& trick);

private:
    eng::Handle<pkg::BicycleController> bicycle_;
    int shown_ = 0; // tricks already shown
    float left_ = 0.0f;
};
