/*
 * Turns the name of the current sky material into a full set of light, fog, cloud and wetness
 * settings, trimmed to a quality level. Sky makes materials whose names carry a prefix, SkyName
 * takes it off again, and Apply looks the rest up in the palette table. late_update joins these
 * steps and runs them only when the skybox pointer changes, so values that other code writes to
 * the settings in between stay until the next sky.
 */
#include "game/scenery/SkyLook.h"

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/scenery/PuddleTexture.h"
#include "game/scenery/QualityManager.h"

#include <glm/geometric.hpp>

#include <array>

namespace {

// One sky's settings, found by name. The direction to the light needn't have unit length, as Apply
// normalizes it.
struct Palette {
    const char* name;
    glm::vec3 to_light; // where the sun or moon stands (towards it)
    glm::vec4 light;
    float intensity;
    float disc;
    glm::vec4 ambient;
    glm::vec4 fog;
    float fog_start, fog_end, height_fog;
    glm::vec4 clouds;
    float cover;
    glm::vec4 glow;
    float wet; // how wet the ground is under this sky
};

// Colours as the screen shows them; the renderer turns them to linear light itself.
constexpr std::array<Palette, 5> kPalettes{{
    {"day",
     {0.4f, 0.8f, 0.45f},
     {1.0f, 0.96f, 0.88f, 1},
     1.0f,
     0.9f,
     {0.58f, 0.62f, 0.7f, 1},
     {0.74f, 0.82f, 0.92f, 1},
     140.0f,
     950.0f,
     0.35f,
     {1.0f, 1.0f, 1.0f, 1},
     0.45f,
     {0, 0, 0, 1},
     0.0f},
    {"dusk",
     {-0.6f, 0.22f, 0.75f},
     {1.0f, 0.62f, 0.38f, 1},
     1.0f,
     1.0f,
     {0.5f, 0.42f, 0.5f, 1},
     {0.86f, 0.56f, 0.44f, 1},
     90.0f,
     800.0f,
     0.45f,
     {0.96f, 0.58f, 0.48f, 1},
     0.5f,
     {0.55f, 0.42f, 0.22f, 1},
     0.0f},
    {"overcast",
     {0.3f, 0.9f, 0.3f},
     {0.82f, 0.82f, 0.85f, 1},
     0.55f,
     0.0f,
     {0.66f, 0.67f, 0.7f, 1},
     {0.72f, 0.73f, 0.75f, 1},
     70.0f,
     650.0f,
     0.5f,
     {0.68f, 0.69f, 0.72f, 1},
     0.85f,
     {0, 0, 0, 1},
     0.0f},
    {"night",
     {-0.3f, 0.6f, -0.74f},
     {0.6f, 0.68f, 0.9f, 1},
     0.45f,
     1.4f,
     {0.25f, 0.28f, 0.4f, 1},
     {0.1f, 0.12f, 0.2f, 1},
     70.0f,
     750.0f,
     0.4f,
     {0.16f, 0.18f, 0.27f, 1},
     0.3f,
     {0.95f, 0.8f, 0.5f, 1},
     0.0f},
    // The rain keeps the weather's dim ambient light, and soaks the roofs.
    {"rain",
     {0.3f, 0.9f, 0.3f},
     {0.72f, 0.74f, 0.78f, 1},
     0.7f,
     0.0f,
     {0.3088235f, 0.2997405f, 0.2997405f, 1},
     {0.5f, 0.52f, 0.55f, 1},
     35.0f,
     420.0f,
     0.6f,
     {0.42f, 0.44f, 0.47f, 1},
     0.95f,
     {0.45f, 0.38f, 0.26f, 1},
     1.0f},
}};

} // namespace

void SkyLook::Apply(eng::RenderSettings& look, const std::string& sky, Quality quality) {
    // The three tests split the levels into bands. Poor (190) meets none of them, Low (200) is
    // only damp, and Medium (210) is both damp and rich.
    const bool plain = quality <= Quality::Lowest;
    const bool rich = quality >= Quality::Medium;
    const bool damp = quality >= Quality::Low;
    // Set before the search, so these two switches follow the quality even when no palette has the
    // sky's name.
    look.linear_light = rich;
    look.shadows = plain || rich; // the lowest level keeps the look it always had
    for (const Palette& p : kPalettes) {
        if (sky != p.name) {
            continue;
        }
        // The palette points towards the light while the renderer's direction runs away from it,
        // hence the minus sign.
        look.sun_direction = -glm::normalize(p.to_light);
        look.sun_color = p.light;
        look.sun_intensity = p.intensity;
        look.sun_disc = p.disc;
        look.ambient_light = p.ambient;
        look.fog_color = p.fog;
        look.fog_start = p.fog_start;
        look.fog_end = p.fog_end;
        look.height_fog = rich ? p.height_fog : 0.0f;
        look.cloud_color = p.clouds;
        look.clouds = rich ? p.cover : 0.0f;
        look.glow_color = plain ? glm::vec4(0.0f) : p.glow;
        look.wetness = damp ? p.wet : 0.0f;
        // Reads the wetness set on the line above, so the order matters. Rain at Low gives wetness
        // 1 but no puddles; from Medium it gives both.
        look.puddles = rich && look.wetness > 0.0f ? PuddleTexture::Name : "";
        look.puddle_tile = PuddleTexture::Tile;
    }
}

eng::MaterialRef SkyLook::Sky(const std::string& name) {
    struct Look {
        const char* name;
        glm::vec4 zenith;
        glm::vec4 horizon;
    };
    static constexpr Look looks[] = {
        {"day", {0.30f, 0.55f, 0.90f, 1.0f}, {0.78f, 0.86f, 0.95f, 1.0f}},
        {"dusk", {0.25f, 0.22f, 0.45f, 1.0f}, {0.98f, 0.60f, 0.35f, 1.0f}},
        {"overcast", {0.55f, 0.58f, 0.62f, 1.0f}, {0.75f, 0.76f, 0.78f, 1.0f}},
        {"night", {0.02f, 0.03f, 0.10f, 1.0f}, {0.12f, 0.14f, 0.25f, 1.0f}},
        // The rainy day's own sky (not a level's choice).
        {"rain", {0.33f, 0.35f, 0.38f, 1.0f}, {0.52f, 0.54f, 0.56f, 1.0f}},
    };
    for (const Look& look : looks) {
        if (name == look.name) {
            // Each call makes a separate material, so late_update sees a new pointer and applies
            // the palette again even for a sky of the same name.
            auto material = eng::make_material("sky_" + name, look.zenith);
            material->horizon_color = look.horizon;
            return material;
        }
    }
    // The unknown name is kept in the material, so Apply finds no palette for it and leaves the
    // light as it was.
    return eng::make_material("sky_" + name, looks[0].zenith);
}

std::string SkyLook::SkyName(const eng::Material& sky) {
    const std::string prefix = "sky_";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    return sky.name.rfind(prefix, 0) == 0 ? sky.name.substr(prefix.size()) : sky.name;
}

void SkyLook::awake() {
    // Overwrites a quality set on the component before waking; later changes to the program's
    // level aren't picked up here.
    quality = QualityManager::quality;
}

void SkyLook::late_update() {
    auto* look = world().system<eng::RenderSettings>();
    if (!look) {
        return;
    }
    const eng::Material* sky = look->skybox.get();
    // The first pass must go through even with no skybox: the applied pointer starts as null and
    // would otherwise look up to date.
    if (sky == applied_ && !first_) {
        return;
    }
    first_ = false;
    applied_ = sky;
    Apply(*look, sky ? SkyName(*sky) : std::string(), quality);
}
