/*
 * Times one unbroken stretch below the height and calls the spawner's reset when it reaches the
 * delay.
 */
#include "game/race/FallReset.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/race/PlayerSpawner.h"

void FallReset::fixed_update() {
    PlayerSpawner* spawner = PlayerSpawner::instance.get();
    const eng::Transform* bicycle = spawner ? spawner->player() : nullptr;
    // Being exactly at belowHeight, or having no bicycle, restarts the count.
    if (bicycle == nullptr || bicycle->position().y >= belowHeight) {
        below_ = 0.0f;
        return;
    }
    below_ += time().delta_time();
    if (below_ >= delaySeconds) {
        below_ = 0.0f;
        spawner->ResetCar();
    }
}
