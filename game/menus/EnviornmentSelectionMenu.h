#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class MainMenuManager;

// The environment choice: loads the chosen environment's race scene, or offers a locked
// one for gold (or tells how much gold is missing).
class EnviornmentSelectionMenu : public eng::Component {
public:
    eng::Handle<MainMenuManager> menuManger; // the main menu controller

    // An environment button (1, 2, 3).
    void SelectEnviornMent(int id);
    // The environment popup's buy button: buys the selected environment and starts it.
    void UnlockEnviornment();
};
