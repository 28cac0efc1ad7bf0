/*
 * Passes each tween callback on to the world's log as information.
 */
#include "game/scenery/TweenEventLogger.h"

#include "engine/core/World.h"

void TweenEventLogger::OnStartEvent() {
    world().log().info("Tween Started!");
}

void TweenEventLogger::OnCompleteEvent() {
    world().log().info("Tween Completed!");
}
