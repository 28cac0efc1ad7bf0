#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progress/GhostRun.h"

// Records the ridden bicycle's pose each physics step of the live race, from the start to
// the race's end, so a race that sets the level's best time can keep it as the ghost.
class GhostRecorder : public eng::Component {
public:
    static eng::Handle<GhostRecorder> Instance;

    void awake() override;
    void fixed_update() override;

    // Steps recorded so far: the race's own step count, which the ghost rides by.
    std::size_t Steps() const { return run.poses.size(); }
    const GhostRun& Run() const { return run; }
    // Writes the recording as `level`'s ghost; a failed write is logged. Returns whether it
    // was written.
    bool Keep(int level);

private:
    GhostRun run;
};
