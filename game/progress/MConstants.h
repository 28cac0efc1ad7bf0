#pragma once
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

// The values the menu scene and the race scene hand to each other: the level to play, the
// mode, the scene names of the environments and the state of the race in progress. None of
// it is saved; every value starts at its initial value once per run and keeps its last
// value across scene loads (so the race flags carry over into the next race until that
// race's components set them). The class can sit on a scene object, but only its
// class-wide values are ever used.
class MConstants : public eng::Component {
public:
    enum class GAME_MODES : std::int32_t {
        FREE = 0,  // free ride: the race scene's free-ride level, no missions
        LEVEL = 1, // the numbered level CurrentLevelNumber
    };

    static std::int32_t CurrentLevelNumber; // level to play, from 1; starts at 1
    static bool isPlayerWin;                // the race that ends or ended is a win
    static std::string Env_1;               // scene loaded for environment 1
    static std::string Env_2;               // scene loaded for environment 2
    static std::string Env_3;               // scene loaded for environment 3
    static std::string RATE_US;             // the game's store page; nothing reads it
    static bool isTimeOver;                 // time-out flag; only ever cleared
    static bool isGameOver;                 // the race in progress has ended
    static bool isGameStarted;              // the race clock runs
    static GAME_MODES CurrentGameMode;      // the mode chosen on the mode page
};
