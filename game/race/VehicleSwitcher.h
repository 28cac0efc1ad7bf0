#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider;
}

// A curtain trigger on the track: flashes the race screen's black curtain once.
class VehicleSwitcher : public eng::Component {
public:
    void on_trigger_enter(eng::Collider& other) override;
};
