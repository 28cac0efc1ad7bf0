#include "game/city/CityDistrict.h"

#include "game/city/CityBuilder.h"

void CityDistrict::awake() {
    CityBuilder::Build(world(), game_object(), site, quality);
}
