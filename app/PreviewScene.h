#pragma once

namespace eng {
class Button;
class GameObject;
class Image;
class Toggle;
class World;
} // namespace eng

// A small rooftop scene drawn by the engine alone, with a race-like interface over it:
// what the window shows until the game's own menu scene is there, and what the drawing
// tests photograph. Rooftops, ramps, water tanks, a rider figure, a skid mark with fading
// alpha, an explosion's particles; a clock, a health bar, a pause button, a go button and
// a sound switch.
struct PreviewScene {
    eng::Image* health_bar = nullptr;    // top left, 60 % full, green
    eng::Button* pause_button = nullptr; // top right
    eng::Button* go_button = nullptr;    // bottom right, red
    eng::Toggle* sound_toggle = nullptr; // bottom left
    eng::GameObject* camera = nullptr;
    int go_clicks = 0;
    int pause_clicks = 0;
};

// Builds the scene into `world`; `out` (may be null) learns its widgets. The widgets'
// click handlers count into `out`, which must outlive the scene.
void build_preview_scene(eng::World& world, PreviewScene* out);
