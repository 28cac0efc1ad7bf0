#pragma once
#include "app/GameOptions.h"

#include <memory>

class LevelLibrary;

namespace eng {
class World;
}

// The game's world before its first scene: the engine's services in the order their
// frame hooks must run (reported input is applied before anything reads it, physics last
// of the per-step systems), the player's save loaded from the data folder, and every
// scene registered. Windowed or headless, a run starts here.
void add_game_services(eng::World& world, const GameOptions& options, bool desktop);

// Registers the game's scenes by name: the menu scene "UIScene" first (build index 0),
// the race scene of `levels` (by default the shipped levels), and "Preview", the drawing
// showcase.
void add_game_scenes(eng::World& world, std::shared_ptr<const LevelLibrary> levels = nullptr);

// Loads (or creates) the save through the player data store, which survives every scene.
// Returns the one-line summary of the record, empty when no record could be had.
std::string start_progress(eng::World& world);
