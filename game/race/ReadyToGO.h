#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <vector>

class MobileButtons;

// Decides when the race becomes live: the driving buttons are hidden when the level scene
// opens; in level mode a level with a story camera shows it with the mission panel and
// waits for the panel's confirm button (StartGame), otherwise the race is live at once.
class ReadyToGO : public eng::Component {
public:
    // The countdown texts; all hidden when the race goes live.
    std::vector<eng::Handle<eng::GameObject>> TextArray;
    // A black overlay, on and off again within the go-live step.
    eng::Handle<eng::GameObject> blackImage;
    // The touch driving buttons.
    eng::Handle<MobileButtons> rcMobileButton;
    // The mission information panel; its confirm button calls StartGame.
    eng::Handle<eng::GameObject> MissionInfo;

    void start() override;

    // Makes the race live.
    void StartGame();
    void readyToGo();
    void Counter();
};
