/*
 * Keeps the lap's progress in the checkpoints' own active flags, with no separate counter. LapDone
 * reads those flags, and NextLap raises them again and points the registry at the start of the
 * chain and the new reset point.
 */
#include "game/race/LapCheckPoints.h"

#include "game/race/CheckPoint.h"
#include "game/race/CheckPointController.h"

#include <algorithm>

eng::Handle<LapCheckPoints> LapCheckPoints::instance;

void LapCheckPoints::awake() {
    instance = this;
}

bool LapCheckPoints::LapDone() const {
    // A passed checkpoint switches itself off; the chain lets them go only in order.
    return std::none_of(checkPoints.begin(), checkPoints.end(), [](const auto& point) {
        // A handle whose object is gone does not hold the lap up, and an empty list counts as
        // done.
        const eng::GameObject* object = point.get();
        return object != nullptr && object->active_self();
    });
}

void LapCheckPoints::NextLap() {
    CheckPointController* registry = CheckPointController::instance.get();
    for (std::size_t i = 0; i < checkPoints.size(); ++i) {
        eng::GameObject* object = checkPoints[i].get();
        if (object == nullptr) {
            continue;
        }
        const bool first = i == 0;
        object->set_active(true);
        // Just the first trigger is live, which is what keeps the riding order.
        CheckPoint::SetTriggerEnabled(*object, first);
        if (first) {
            CheckPoint::MakeGreen(*object);
            const auto* point = object->get_component<CheckPoint>();
            if (registry != nullptr && point != nullptr) {
                registry->targetCheckPoint = point->target;
            }
        } else {
            CheckPoint::Paint(*object, waitingMaterial);
        }
    }
    if (registry != nullptr && lapTarget) {
        registry->resetPoint = lapTarget;
    }
}
