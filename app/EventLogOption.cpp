/*
 * Reuses the world's event log when it already has one, so calling this again adds no second
 * system.
 */
#include "app/EventLogOption.h"

#include "engine/core/World.h"
#include "game/ads/AnalyticsEventLog.h"

void AttachEventLog(eng::World& world, const std::string& path) {
    auto* events = world.system<AnalyticsEventLog>();
    if (events == nullptr) {
        events = &world.add_system<AnalyticsEventLog>();
    }
    if (!path.empty()) {
        events->OpenFile(path, world.log());
    }
}
