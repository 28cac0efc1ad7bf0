/*
 * Picks clear or rainy weather at start, then switches the skybox, the two effect objects and the
 * shared rain flag to match.
 */
#include "game/scenery/WeatherEffcetManager.h"

#include "engine/app/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace {

void set_active(const eng::Handle<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) {
        o->set_active(active);
    }
}

void set_sky(eng::World& world, const eng::MaterialRef& sky) {
    auto* settings = world.system<eng::RenderSettings>();
    // A sky that isn't set leaves the current skybox in place.
    if (settings && sky) {
        settings->skybox = sky;
    }
}

} // namespace

void WeatherEffcetManager::start() {
    // Draws 0..19; a world without a generator rolls a clear day.
    auto* random = world().system<eng::Random>();
    const int roll = random ? random->range(0, 20) : 0;
    // Rolls 0 to 14 are clear and 15 to 19 rain. The number is drawn even when clear weather is
    // forced, so the generator advances equally.
    if (roll < 15 || isRainMode) {
        clear_day();
    } else {
        rainy_day();
    }
}

void WeatherEffcetManager::clear_day() {
    Raining = false;
    set_sky(world(), clearDaySkyBox);
    set_active(clearDayEffect, true);
    set_active(rainEffect, false);
}

void WeatherEffcetManager::rainy_day() {
    Raining = true;
    set_sky(world(), rainyDaySkyBox);
    set_active(clearDayEffect, false);
    set_active(rainEffect, true);
    if (auto* settings = world().system<eng::RenderSettings>()) {
        // The same colour as the ambient light of SkyLook's rain palette, so the two agree
        // whichever writes last.
        settings->ambient_light = {0.3088235f, 0.2997405f, 0.2997405f, 1.0f};
    }
}
