#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/CapsuleCollider.h"

// A health pick-up: gives health when the rider touches it, then hides for 8 s.
class HealthKit : public eng::Component {
public:
    // Health given; default 30.
    float healthToIncrease = 30.0f;
    // The visible pick-up.
    eng::Handle<eng::GameObject> Inner;
    // The pick-up's trigger.
    eng::Handle<eng::CapsuleCollider> capCollider;

    void on_trigger_enter(eng::Collider& other) override;
    // Shows the pick-up again.
    void Reactive();

    // Seconds of game time before a taken pick-up returns.
    static constexpr float ReturnDelay = 8.0f;
};
