#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

// The race screen controller: the rider's health and every way a race ends. All race ends
// pass through GameOver, which opens the revive prompt (a lost race with a rewarded video
// ready) or the results panel.
class HudMenuManager : public eng::Component {
public:
    static eng::Handle<HudMenuManager> instance;

    // The results panel; activating it opens the results screen.
    eng::Handle<eng::GameObject> gameOverMenu;
    // Loading overlay the results and pause screens show before they load a scene.
    eng::Handle<eng::GameObject> loading;
    // A black curtain effect, played whenever the object is activated.
    eng::Handle<eng::GameObject> BlackCurtain;
    // The revive prompt (carries ReviveMenuManager).
    eng::Handle<eng::GameObject> reviveMenu;

    // Full health: the start, the cap of AddHealth, the bar's divisor, the value after a revive.
    static constexpr float MAX_HEALTH = 100.0f;
    // Health lost per hit.
    static inline float Damage = 20.0f;
    // The rider's health; starts full.
    float currentHealth = MAX_HEALTH;
    // Set by a revive: the clock then starts again, so the race's time is not a record.
    bool revived = false;
    // The health bar; its fill shows currentHealth / MAX_HEALTH.
    eng::Handle<eng::Image> PlayerHealth;

    void awake() override;

    void refreshHealth();
    void AddHealth(float health);
    // One hit; the race is lost when health reaches 0 (not clamped: five hits from full).
    void doDamage();
    void GameOver();
    void GameOverByNoRevive();
    // The finish: a win; the bicycle freezes after 1.5 s and the results open after 4 s.
    void GameComplete();
    void FreezVehicle();
    // The revive video's reward: full health, the clock from zero, the race live again.
    void Revive();
};
