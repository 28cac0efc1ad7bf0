/*
 * Forwards events to the world's AnalyticsEventLog, looked up on each call, so events reported
 * before one is added are dropped and later ones are recorded.
 */
#include "game/ads/AnalyticsScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ads/AnalyticsEventLog.h"

eng::Handle<AnalyticsScript> AnalyticsScript::instance;

void AnalyticsScript::awake() {
    instance = this;
}

void AnalyticsScript::start() {
    game_object().dont_destroy_on_load();
}

void AnalyticsScript::AddEvent(const std::string& EventName, const AnalyticsParams& dictionary) {
    if (auto* events = world().system<AnalyticsEventLog>()) {
        events->Record(EventName, dictionary);
    }
}
