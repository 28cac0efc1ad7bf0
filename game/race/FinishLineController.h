#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace eng {
class Collider;
}

// The lap line's guard. Entering it without a valid crossing (the checker in front of the
// line not passed since the last counted lap) sets off the scene's explosion and loses the
// race; staying on it with a valid crossing hides `cylinder`.
class FinishLineController : public eng::Component {
public:
    static eng::Handle<FinishLineController> instance;

    // The player has passed the checker since the last counted lap.
    bool isValidFinishLineCrossing = false;
    // Hidden while the player stays on the line with a valid crossing; optional.
    eng::Handle<eng::GameObject> cylinder;

    void awake() override;
    void on_trigger_enter(eng::Collider& other) override;
    void on_trigger_stay(eng::Collider& other) override;

    void gameOver();
};
