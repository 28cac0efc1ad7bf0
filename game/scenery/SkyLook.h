#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/scenery/Quality.h"

#include <string>

namespace eng {
class RenderSettings;
} // namespace eng

// Gives each sky its own light: when the scene's sky material changes (the level manager
// draws one of the level's skies, the weather may bring rain), the sun or moon, the
// ambient light, the fog, the clouds and the glow of lit windows follow that sky's
// palette. The sky is known by its material's name, "sky_<name>". It also switches the
// renderer's effects for the program's quality level (see Apply).
class SkyLook : public eng::Component {
public:
    // The quality whose effects are switched on. Default: the program's level at wake.
    Quality quality = Quality::Highest;

    // Sets `look` to the palette of the named sky ("day", "dusk", "overcast", "night",
    // "rain"; an unknown name keeps what is set) and the effects of `quality`: the lowest
    // level keeps the plain look (no linear light, clouds or height fog); Poor and Low
    // also leave out the shadow map; Medium and up light in linear space with clouds
    // and fog that gathers in the streets. Under the rain the roofs are wet from Low on
    // (RenderSettings::wetness: darker, with the sky's sheen), with puddles from Medium.
    static void Apply(eng::RenderSettings& look, const std::string& sky, Quality quality);
    // A new sky material of that name ("sky_<name>"): its zenith and horizon colours; an
    // unknown name gets the day's colours.
    static eng::MaterialRef Sky(const std::string& name);
    // "sky_dusk" -> "dusk"; any other name comes back as it is.
    static std::string SkyName(const eng::Material& sky);

    void awake() override;
    void late_update() override;

private:
    const eng::Material* applied_ = nullptr; // the sky material last applied
    bool first_ = true;
};
