/*
 * Replaces the whole local rotation every frame, so x and y angles set elsewhere are lost.
 */
#include "game/scenery/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

void Rotator::update() {
    _Time += time().delta_time();
    transform().set_local_euler_angles({0.0f, 0.0f, _Angle * std::sin(_Time / _Period)});
}
