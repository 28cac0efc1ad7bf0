#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider;
}

// On the spawned bicycle: riding into a fall zone starts the reset button's attention
// animation. A fall costs no health and does not end the race.
class CycleFallTrigger : public eng::Component {
public:
    void on_trigger_enter(eng::Collider& other) override;
};
