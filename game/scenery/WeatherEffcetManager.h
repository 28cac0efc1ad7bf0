#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

// Rolls a level's weather once, when the level starts: clear in 15 of 20 starts, rainy in
// the other 5 (rain effect on, clear-day objects off, a dimmer ambient light).
class WeatherEffcetManager : public eng::Component {
public:
    // Sky materials of the clear and the rainy day; set by the scene.
    eng::MaterialRef clearDaySkyBox;
    eng::MaterialRef rainyDaySkyBox;
    // The level's rain effect, and the objects that belong to the clear day.
    eng::Handle<eng::GameObject> rainEffect;
    eng::Handle<eng::GameObject> clearDayEffect;
    // When set, the level is always clear (despite the name). Default false.
    bool isRainMode = false;
    // Whether the running level's weather is rain, for the effects that differ in it (the
    // wheels' spray); set when the weather is rolled.
    static inline bool Raining = false;

    void start() override;

private:
    void clear_day();
    void rainy_day();
};
