#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/render/Material.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace eng {

// The scene-wide look: sky, ambient light, fog and the sun. One per world, reached with
// world.system<RenderSettings>(); every scene load starts again from the defaults, so a
// scene sets what it wants in its builder.
class RenderSettings final : public WorldSystem {
public:
    // The sky drawn behind everything; null draws the default sky colours.
    MaterialRef skybox;
    // Light that reaches every surface from all sides, RGB 0..1.
    glm::vec4 ambient_light{0.45f, 0.47f, 0.52f, 1.0f};
    // Distance fog: colour and the distances where it starts and fully covers, metres.
    bool fog = true;
    glm::vec4 fog_color{0.72f, 0.78f, 0.86f, 1.0f};
    float fog_start = 120.0f;
    float fog_end = 600.0f;
    // Direction the sunlight travels (unit), its colour and strength.
    glm::vec3 sun_direction{-0.4f, -0.8f, -0.45f};
    glm::vec4 sun_color{1.0f, 0.96f, 0.88f, 1.0f};
    float sun_intensity = 1.0f;
    // How bright the sun's (or the moon's) disc is drawn in the sky; 0 hides it.
    float sun_disc = 0.9f;
    // Fog that gathers low down: below `fog_floor` (metres) it is thick, thinning over
    // `fog_thickness` metres upwards; `height_fog` is its strength 0..1 (default 0: none).
    float height_fog = 0.0f;
    float fog_floor = -30.0f;
    float fog_thickness = 20.0f;
    // Clouds over the sky: colour and cover 0..1 (default 0: a clear sky).
    glm::vec4 cloud_color{1.0f};
    float clouds = 0.0f;
    // What the self-lit texels of a surface's texture (alpha below 1: lit windows, lamps)
    // give off, RGB 0..1; default black (by day they look like the rest).
    glm::vec4 glow_color{0.0f};
    // Light in linear space and convert for the screen at the end (gamma-correct).
    // Default off: the old look and cost.
    bool linear_light = false;
    // Whether the sun casts shadows (the shadow map is drawn). Default on.
    bool shadows = true;
    // Rain on the ground, 0 (dry, the default: the plain program, at no cost) to 1: what
    // faces up on surfaces that take it (Material::wet) turns darker and deeper in colour
    // and mirrors the sky and the sun, most at grazing angles.
    float wetness = 0.0f;
    // Where water stands while it is wet: a texture laid over the ground from above, one
    // repeat every `puddle_tile` metres, whose red channel is the water's depth (from 0.5 a
    // puddle: darker still and a sharper mirror). Empty (the default): no puddles.
    std::string puddles;
    float puddle_tile = 14.0f;

    void on_scene_unload(World& world) override;
};

} // namespace eng
