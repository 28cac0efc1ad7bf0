/*
 * Slows and mutes the game when the prompt is enabled, and lifts both before either answer is
 * acted on. NoRevive and YesRevive call Leave first, so the results or the video do not start
 * under the prompt's time scale.
 */
#include "game/race/ReviveMenuManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/race/HudMenuManager.h"
#include "game/race/PauseMenuManager.h"
#include "game/race/RaceScenes.h"

void ReviveMenuManager::on_enable() {
    world().time().set_time_scale(PauseMenuManager::PausedTimeScale);
    eng::AudioListener::set_volume(0.0f);
}

void ReviveMenuManager::Leave() {
    game_object().set_active(false);
    world().time().set_time_scale(1.0f);
    RaceScenes::RestoreSound();
}

void ReviveMenuManager::NoRevive() {
    Leave();
    if (HudMenuManager* hud = HudMenuManager::instance.get()) {
        hud->GameOverByNoRevive();
    }
}

void ReviveMenuManager::YesRevive() {
    Leave();
    // Set before the video is asked for, so the flag already stands when the outcome arrives.
    AdsManager::isRevive = true;
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->ShowRewardedAdd();
    }
}
