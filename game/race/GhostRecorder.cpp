/*
 * Adds one pose to the run per fixed step while the race is live, and writes the run to a file on
 * request. The results screen asks for that on a new best time. GhostRider uses the step count to
 * pick the matching pose of a saved run.
 */
#include "game/race/GhostRecorder.h"

#include "engine/app/AtomicFile.h"
#include "engine/app/PlayerNotice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/progress/GhostFile.h"
#include "game/progress/MConstants.h"
#include "game/race/PlayerSpawner.h"
#include "game/rider/pedalControls.h"

#include <glm/gtc/quaternion.hpp>

eng::Handle<GhostRecorder> GhostRecorder::Instance;

void GhostRecorder::awake() {
    Instance = this;
}

void GhostRecorder::fixed_update() {
    if (!MConstants::isGameStarted || MConstants::isGameOver) {
        return;
    }
    const PlayerSpawner* spawner = PlayerSpawner::instance.get();
    const eng::Transform* bicycle = spawner ? spawner->player() : nullptr;
    // A step without a bicycle adds no pose, so it does not advance Steps() either.
    if (bicycle == nullptr) {
        return;
    }
    run.step = world().time().fixed_delta_time();
    GhostRun::Pose pose;
    pose.position = bicycle->position();
    pose.rotation = bicycle->rotation();
    if (const auto* crank = bicycle->game_object().get_component_in_children<pedalControls>()) {
        // Kept as one angle in degrees; GhostRider turns it back into a rotation about the x axis.
        pose.crank = glm::degrees(glm::pitch(crank->transform().local_rotation()));
    }
    run.Add(pose);
}

bool GhostRecorder::Keep(int level) {
    const eng::WriteResult written = GhostFile::Save(world(), level, run);
    if (!written) {
        // Told whatever the log switch says: the player would otherwise never know.
        eng::tell_player(world(), "Ghost not saved: " + eng::cause_in_words(written.cause),
                         written.error);
    }
    return written.ok;
}
