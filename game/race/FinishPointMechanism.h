#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace eng {
class Collider;
}

// One of the lap line's two triggers: the checker in front of the line validates the
// player's crossing and removes the hurdle; the line itself counts the laps of the player
// (a valid crossing only) and of the opponents, and ends the race after the last lap.
class FinishPointMechanism : public eng::Component {
public:
    // True for the checker, false for the line.
    bool isfinishLineCorectChecker = false;
    // (checker) The barrier removed when the crossing becomes valid.
    eng::Handle<eng::GameObject> hurdle;

    void on_trigger_enter(eng::Collider& other) override;

private:
    void Check();
    void CountPlayerLap();
    void CountOpponentLap(eng::Collider& other);
};
