#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// The mode page: free ride (1) goes to the garage, level mode (2) to the level page, the
// third mode (3) loads its scene at once. Its lock overlay goes once level 4 is open.
class ModeSelectionMenu : public eng::Component {
public:
    eng::Handle<eng::GameObject> endlessModeInfo; // the endless mode's lock information
    eng::Handle<eng::GameObject> lockOverlay;     // the lock over the locked mode choice

    void on_enable() override;

    void SelectMode(int id);
    void LoadLevel(int id);
    // The menu interstitial, then the notice popup closes.
    void ShowAd();
    void showEndlessLockInfo();
    void hideEndlessLockInfo();
};
