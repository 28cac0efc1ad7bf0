#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider;
}

// Hides start-area objects (its own object) once the rider has ridden through them.
class StartHider : public eng::Component {
public:
    void on_trigger_enter(eng::Collider& other) override;
};
