#include "game/race/Helper.h"

#include "engine/render/MeshRenderer.h"
#include "game/progress/MConstants.h"
#include "game/race/CheckPointController.h"

#include <glm/gtc/quaternion.hpp>

void Helper::update() {
    const CheckPointController* registry = CheckPointController::instance.get();
    if (registry == nullptr) {
        return;
    }
    // Over the revive prompt, the results and in a free ride the arrow hides its mesh but
    // keeps running (switching its own object off would leave nothing to bring it back),
    // so it shows again as soon as a revived race goes on.
    const bool raceOn =
        !MConstants::isGameOver && MConstants::CurrentGameMode != MConstants::GAME_MODES::FREE;
    Target = registry->targetCheckPoint;
    eng::Transform& arrow = transform();
    const float yaw = glm::radians(arrow.euler_angles().y);
    arrow.set_rotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    auto* mesh = game_object().get_component_in_children<eng::MeshRenderer>(true);
    const eng::GameObject* target = Target.get();
    if (target == nullptr) {
        if (mesh != nullptr && !raceOn) {
            mesh->set_enabled(false);
        }
        return;
    }
    const glm::vec3 aim = target->transform().position();
    const bool nearTarget = glm::distance(arrow.position(), aim) <= DistanceToHide;
    // A player wants the arrow back for the next checkpoint once this one is reached.
    if (mesh != nullptr) {
        mesh->set_enabled(raceOn && !nearTarget);
    }
    if (!nearTarget) {
        arrow.look_at(aim);
    }
}
