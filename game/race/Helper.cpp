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
    if (MConstants::isGameOver || MConstants::CurrentGameMode == MConstants::GAME_MODES::FREE) {
        game_object().set_active(false);
    }
    Target = registry->targetCheckPoint;
    eng::Transform& arrow = transform();
    const float yaw = glm::radians(arrow.euler_angles().y);
    arrow.set_rotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    const eng::GameObject* target = Target.get();
    if (target == nullptr) {
        return;
    }
    auto* mesh = game_object().get_component_in_children<eng::MeshRenderer>(true);
    const glm::vec3 aim = target->transform().position();
    if (glm::distance(arrow.position(), aim) <= DistanceToHide) {
        if (mesh != nullptr) {
            mesh->set_enabled(false);
        }
        return;
    }
    // A player wants the arrow back for the next checkpoint once this one is reached.
    if (mesh != nullptr) {
        mesh->set_enabled(true);
    }
    arrow.look_at(aim);
}
