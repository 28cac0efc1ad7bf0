#include "game/race/HealthKit.h"

#include "game/race/HudMenuManager.h"
#include "game/race/RaceTags.h"

void HealthKit::on_trigger_enter(eng::Collider& other) {
    if (!RaceTags::IsPlayer(other)) {
        return;
    }
    // The bicycle's root and its trigger collider can both touch the kit in one step: the
    // kit is taken once, by the first.
    if (eng::CapsuleCollider* trigger = capCollider.get(); trigger && !trigger->enabled()) {
        return;
    }
    if (HudMenuManager* hud = HudMenuManager::instance.get()) {
        hud->AddHealth(healthToIncrease);
    }
    if (eng::GameObject* shown = Inner.get()) {
        shown->set_active(false);
    }
    if (eng::CapsuleCollider* trigger = capCollider.get()) {
        trigger->set_enabled(false);
    }
    invoke(&HealthKit::Reactive, ReturnDelay);
}

void HealthKit::Reactive() {
    if (eng::GameObject* shown = Inner.get()) {
        shown->set_active(true);
    }
    if (eng::CapsuleCollider* trigger = capCollider.get()) {
        trigger->set_enabled(true);
    }
}
