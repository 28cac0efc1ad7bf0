#pragma once
#include <cstdint>

// The popups of the menu scene; the value is the popup's index in
// MainMenuManager::subMenusList.
enum class SubMenuNames : std::int32_t {
    SETTING_MENU = 0,       // control scheme and sound
    CAR_UNLOCK_POPUP = 1,   // confirm a vehicle purchase
    CAR_UPGRADE_POPUP = 2,  // confirm a vehicle upgrade
    OUT_OF_CASH = 3,        // not enough money
    ENV_UNLOCK_POPUP = 4,   // confirm an environment purchase
    LOADING = 5,            // while a race scene loads
    CONGRATS_POPUP = 6,     // reward for a completed video
    FREE_GOLD_POPUP = 7,    // free gold for a video
    LEVEL_UP = 8,           // rank-up reward
    LEVEL_UNLOCK_POPUP = 9, // open the next level for a video
    NO_VIDEO_POPUP = 10,    // no video available; nothing opens it
    VIEW_AD = 11,           // notice while a menu advertisement starts
    SCORES = 12,            // each level's stars and best time
    CONTROLS = 13,          // the riding keys
};
