#pragma once
#include <string>

// The game's shipped data folder ("data": the level files, the bicycle's tuning): the one
// next to the executable or up to three folders above it (a build tree inside the source
// tree), else "share/rooftop-bmx/data" beside the executable's folder (an installed tree),
// else "data" below the working folder.
std::string GameDataFolder();

// The shipped level folder and the bicycle's tuning file inside it.
std::string DefaultLevelFolder();
std::string BicycleTuningFile();
