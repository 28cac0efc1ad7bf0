/*
 * Starts the scale tween afresh at every enabling, not just the first.
 */
#include "game/scenery/ScaleSample.h"

#include "packages/tween/Tween.h"

void ScaleSample::on_enable() {
    pkg::Tween::ScaleFrom(game_object(),
                          {{"x", 0}, {"y", 0}, {"easeType", "easeInOutExpo"}, {"time", 1}});
}
