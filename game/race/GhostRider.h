#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/progress/GhostRun.h"

#include <optional>

// Draws the level's ghost, the best run on record, as a see-through rider riding beside the
// player from the start. It is only drawn: it has no body and no collider, so it never
// touches the physics, the triggers or the race. It rides by the race's own step count
// (the recorder's), blended to the moment the frame is drawn, so it keeps pace with the
// player's bicycle whatever the frame rate.
class GhostRider : public eng::Component {
public:
    // The see-through figure, moved along the run; hidden until the race starts and
    // after the run ends.
    eng::Handle<eng::GameObject> figure;
    eng::Handle<eng::Transform> crank;

    void start() override;
    void late_update() override;

    bool HasGhost() const { return run.has_value(); }
    const std::optional<GhostRun>& Run() const { return run; }

private:
    std::optional<GhostRun> run;
};
