#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

#include <vector>

// The checkpoints of one lap of a lap race, in riding order. A lap counts only when every
// one of them has been passed, in order, since the last counted lap: the lap checker
// validates a crossing only then (the crossing that starts the first lap needs none). Each
// counted lap sets the chain up again (the first checkpoint live and green, the others
// waiting) and makes the spot just past the line the reset point, so a reset never puts the
// rider behind the line to count a lap again. One per lap race that has checkpoints.
class LapCheckPoints : public eng::Component {
public:
    static eng::Handle<LapCheckPoints> instance;

    // The lap's checkpoints (each carrying a CheckPoint), first to last.
    std::vector<eng::Handle<eng::GameObject>> checkPoints;
    // Just past the lap line, facing on: what the guide arrow aims at once the lap's last
    // checkpoint is passed, and the reset point after a counted lap.
    eng::Handle<eng::GameObject> lapTarget;
    // The material of a checkpoint that is not yet live.
    eng::MaterialRef waitingMaterial;

    void awake() override;

    // Every checkpoint of this lap has been passed.
    bool LapDone() const;
    // After a counted lap: the chain from its first checkpoint again.
    void NextLap();
};
