/*
 * Slows and mutes the race when the pause panel becomes active, and undoes both on every button's
 * way out. Activating the panel's object is all it takes to pause, since that runs on_enable. The
 * time scale and the volume live outside the panel and would outlast it, so Resume, Continue and
 * Retry each put them back.
 */
#include "game/race/PauseMenuManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsScript.h"
#include "game/progress/PlayerDataController.h"
#include "game/race/HudMenuManager.h"
#include "game/race/RaceScenes.h"

namespace {

void Send(const std::string& event) {
    if (AnalyticsScript* relay = AnalyticsScript::instance.get()) {
        relay->AddEvent(event);
    }
}

void ShowLoading() {
    const HudMenuManager* hud = HudMenuManager::instance.get();
    if (eng::GameObject* loading = hud ? hud->loading.get() : nullptr) {
        loading->set_active(true);
    }
}

} // namespace

void PauseMenuManager::on_enable() {
    world().time().set_time_scale(PausedTimeScale);
    eng::AudioListener::set_volume(0.0f);
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->ShowNetworkAds();
    }
}

void PauseMenuManager::Resume() {
    // Hiding the object also arms the next pause: on_enable runs again when it is reactivated.
    game_object().set_active(false);
    world().time().set_time_scale(1.0f);
    RaceScenes::RestoreSound();
    Send("PauseResume");
}

void PauseMenuManager::Continue() {
    ShowLoading();
    world().time().set_time_scale(1.0f);
    RaceScenes::Load(world(), RaceScenes::MenuScene);
    RaceScenes::RestoreSound();
    Send("PauseExit");
}

void PauseMenuManager::Retry() {
    ShowLoading();
    world().time().set_time_scale(1.0f);
    RaceScenes::RestoreSound();
    const PlayerDataController* store = PlayerDataController::Instance.get();
    if (store != nullptr && store->playerData) {
        // EnvironmentScene may return null for the recorded environment, and then no load is
        // requested.
        if (const std::string* scene =
                RaceScenes::EnvironmentScene(store->playerData->CurrentEnvironment)) {
            RaceScenes::Load(world(), *scene);
        }
    }
    Send("PauseRetry");
}
