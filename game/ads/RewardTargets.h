#pragma once
#include <functional>

// The menu-scene screens a rewarded video can reward. The menu subsystem sets these to
// reach its live screens (LevelSelectionMenuManager::Instance->UnlockLevel() and
// MainMenuManager::Instance->showSubMenu(CONGRATS_POPUP)); unset, that reward is skipped,
// as it is when the screen is not live.
struct RewardTargets {
    static std::function<void()> UnlockLevel;
    static std::function<void()> ShowCongratsPopup;
};
