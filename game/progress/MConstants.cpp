#include "game/progress/MConstants.h"

// All three environments play in the one race scene; the environment number only chooses
// which of these names a race loads.
std::int32_t MConstants::CurrentLevelNumber = 1;
bool MConstants::isPlayerWin = false;
std::string MConstants::Env_1 = "Sky_Parking_Levels";
std::string MConstants::Env_2 = "Sky_Parking_Levels";
std::string MConstants::Env_3 = "Sky_Parking_Levels";
std::string MConstants::RATE_US = "https://store.example.com/apps/details?id=com.rooftopbmx.game";
bool MConstants::isTimeOver = false;
bool MConstants::isGameOver = false;
bool MConstants::isGameStarted = false;
MConstants::GAME_MODES MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
