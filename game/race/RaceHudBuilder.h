#pragma once

namespace eng {
class GameObject;
class World;
} // namespace eng

class HudMenuManager;
class MobileButtons;
class PlayerSpawner;

// Builds the race screen: health bar, clock, countdown and mission panel, results, revive
// and pause panels, the reset and pause buttons and the touch driving buttons, each
// button bound to its handler.
namespace RaceHudBuilder {

struct Built {
    eng::GameObject* canvas = nullptr; // the screen's root, built inactive
    eng::GameObject* pausePanel = nullptr;
    eng::GameObject* resetButton = nullptr;
    MobileButtons* buttons = nullptr;
};

// `story` is the mission text of the level the scene opens with.
Built Build(eng::World& world, const char* story, PlayerSpawner& spawner);

} // namespace RaceHudBuilder
