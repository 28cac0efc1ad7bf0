/*
 * Holds one process-wide flag, false until SetRiding changes it.
 */
#include "game/race/OutsideLevel.h"

namespace OutsideLevel {
namespace {

bool riding = false;

} // namespace

bool Riding() {
    return riding;
}

void SetRiding(bool value) {
    riding = value;
}

} // namespace OutsideLevel
