#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class RampController;

namespace eng {
class Collider;
}

// A trigger in front of a ramp: shows the ramp's camera when the rider rolls in.
class RampTrigger : public eng::Component {
public:
    eng::Handle<RampController> ramp;

    void on_trigger_enter(eng::Collider& other) override;
};
