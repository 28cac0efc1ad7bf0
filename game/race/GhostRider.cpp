#include "game/race/GhostRider.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PoseInterpolator.h"
#include "game/progress/GhostFile.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerOptionsController.h"
#include "game/race/GhostRecorder.h"

#include <glm/gtc/quaternion.hpp>

void GhostRider::start() {
    // The settings' switch, kept in the player's options.
    if (!PlayerOptionsController::Current().ghost ||
        MConstants::CurrentGameMode != MConstants::GAME_MODES::LEVEL) {
        return;
    }
    GhostRun::Decoded loaded = GhostFile::Load(world(), MConstants::CurrentLevelNumber);
    if (!loaded.error.empty()) {
        world().log().warning("Ghost not shown: " + loaded.error);
    }
    if (loaded.run && !loaded.run->poses.empty()) {
        run = std::move(loaded.run);
    }
}

void GhostRider::late_update() {
    eng::GameObject* shape = figure.get();
    if (shape == nullptr) {
        return;
    }
    const GhostRecorder* recorder = GhostRecorder::Instance.get();
    const bool riding = run && recorder != nullptr && recorder->Steps() > 0 &&
                        recorder->Steps() <= run->poses.size() && MConstants::isGameStarted;
    shape->set_active(riding);
    if (!riding) {
        return;
    }
    // The recorder keeps the pose each step starts from, so after n steps the bicycle
    // stands at pose n and is drawn between poses n - 1 and n; the ghost at the same moment.
    const float index =
        static_cast<float>(recorder->Steps()) - 1.0f + eng::PoseInterpolator::alpha(world());
    const std::optional<GhostRun::Pose> pose = run->Sample(index);
    shape->transform().set_position(pose->position);
    shape->transform().set_rotation(pose->rotation);
    if (eng::Transform* pedals = crank.get()) {
        pedals->set_local_rotation(glm::angleAxis(glm::radians(pose->crank), glm::vec3(1, 0, 0)));
    }
}
