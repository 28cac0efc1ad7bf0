#pragma once
#include <cstdint>

// The pages of the menu scene; the value is the page's index in MainMenuManager::menusList.
enum class MenuNames : std::int32_t {
    MAIN_MENU = 0,             // money and rank, play, settings, free gold, promotion
    MODE_SELCT_MENU = 1,       // free ride, level mode, the third mode
    ENVIORNMENT_SELECTION = 2, // the level list and the environment choice
    VEHICLE_MENU = 3,          // the garage
};
