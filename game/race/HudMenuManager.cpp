/*
 * Holds the rider's health and the steps that end or resume a race. Damage, the finish and other
 * endings set the shared MConstants flags, which outlive this object, and GameOver reads
 * isPlayerWin to choose the panel. That flag must therefore be set before GameOver runs. Revive
 * undoes a lost race by refilling health, restarting the clock and clearing isGameOver.
 */
#include "game/race/HudMenuManager.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/ads/AdsManager.h"
#include "game/progress/MConstants.h"
#include "game/race/Timer.h"

#include <algorithm>

eng::Handle<HudMenuManager> HudMenuManager::instance;

namespace {

void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) {
        o->set_active(active);
    }
}

} // namespace

void HudMenuManager::awake() {
    instance = this;
    MConstants::isGameOver = false;
    refreshHealth();
}

void HudMenuManager::refreshHealth() {
    if (eng::Image* bar = PlayerHealth.get()) {
        bar->set_fill_amount(currentHealth / MAX_HEALTH);
    }
}

void HudMenuManager::AddHealth(float health) {
    currentHealth = std::min(currentHealth + health, MAX_HEALTH);
    refreshHealth();
}

void HudMenuManager::doDamage() {
    currentHealth -= Damage;
    refreshHealth();
    if (currentHealth <= 0.0f) {
        MConstants::isPlayerWin = false;
        GameOver();
    }
}

void HudMenuManager::GameOver() {
    // Set before the panel is chosen, so the race already counts as over while the revive prompt
    // is up.
    MConstants::isGameOver = true;
    AdsManager* ads = AdsManager::instance.get();
    if (!MConstants::isPlayerWin && ads != nullptr && ads->isAdReady()) {
        SetActive(reviveMenu, true);
        return;
    }
    AdsManager::isRevive = false;
    SetActive(gameOverMenu, true);
}

void HudMenuManager::GameOverByNoRevive() {
    MConstants::isGameOver = true;
    SetActive(gameOverMenu, true);
}

void HudMenuManager::GameComplete() {
    MConstants::isPlayerWin = true;
    MConstants::isGameOver = true;
    // The flags above change at once; only the freeze and the results wait. The delayed GameOver
    // finds isPlayerWin true and so skips the revive prompt.
    invoke(&HudMenuManager::FreezVehicle, 1.5f);
    invoke(&HudMenuManager::GameOver, 4.0f);
}

void HudMenuManager::FreezVehicle() {
    eng::GameObject* bicycle = world().find_with_tag("Player");
    if (bicycle == nullptr) {
        return;
    }
    if (auto* body = bicycle->get_component<eng::Rigidbody>()) {
        body->set_kinematic(true);
    }
}

void HudMenuManager::Revive() {
    AdsManager::isRevive = false;
    revived = true;
    currentHealth = MAX_HEALTH;
    refreshHealth();
    if (Timer* clock = Timer::Instance.get()) {
        clock->resetTime();
    }
    MConstants::isGameOver = false;
    // Full speed again, whatever time scale was set while the race was stopped.
    world().time().set_time_scale(1.0f);
}
