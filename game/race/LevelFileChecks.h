#pragma once
#include "game/race/LevelData.h"
#include "game/race/TomlReader.h"

// The rules that look at a level as a whole once every table is read: how much it holds,
// and whether the rider can stand at the start and reach each point. Each rule is one
// function of the table in LevelFileChecks.cpp; a new rule is one more row there.
namespace LevelFileChecks {

// How far above a piece's top a trigger may begin and still be reached: a rider on the
// bicycle is about 2 m tall, and a jump lifts them a little more.
inline constexpr float Reach = 4.0f;
// The start may lie this far above the top it stands on (the bicycle drops 1 m onto it) ...
inline constexpr float StartAbove = 2.0f;
// ... or this far below it (sunk into the deck a little). The refusal says both figures.
inline constexpr float StartBelow = 0.5f;

// Runs every rule on `level`, noting each problem in `root`'s document.
void Run(const LevelData::Level& level, TomlReader::Section& root);

} // namespace LevelFileChecks
