/*
 * Switches on the animator of the spawner's reset button when the collider entered is tagged as a
 * fall zone; it does not start the reset itself.
 */
#include "game/race/CycleFallTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "game/race/PlayerSpawner.h"
#include "game/race/RaceTags.h"

void CycleFallTrigger::on_trigger_enter(eng::Collider& other) {
    if (!RaceTags::Is(other, RaceTags::Fall)) {
        return;
    }
    // Without a spawner, button or animator the entry does nothing.
    const PlayerSpawner* spawner = PlayerSpawner::instance.get();
    eng::GameObject* button = spawner ? spawner->resetBtn.get() : nullptr;
    if (auto* animator = button ? button->get_component<eng::Animator>() : nullptr) {
        animator->set_enabled(true);
    }
}
