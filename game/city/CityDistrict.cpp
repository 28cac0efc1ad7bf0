#include "game/city/CityDistrict.h"

#include "game/city/CityBuilder.h"

void CityDistrict::awake() {
    if (!afterFirstFrame) {
        BuildOnce();
    }
}

void CityDistrict::update() {
    // The first frame's update runs before its picture is drawn: wait for the second.
    if (++updates_ >= 2) {
        BuildOnce();
    }
}

void CityDistrict::BuildOnce() {
    if (built_) {
        return;
    }
    built_ = true;
    CityBuilder::Build(world(), game_object(), site, quality);
}
