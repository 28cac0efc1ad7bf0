#pragma once
#include "engine/core/Component.h"

// The revive prompt a lost race shows when a rewarded video is ready: it all but stops
// and mutes the game; the player declines (the results open) or asks for the video, whose
// outcome arrives through the reward dispatch.
class ReviveMenuManager : public eng::Component {
public:
    void on_enable() override;

    void NoRevive();
    void YesRevive();

private:
    void Leave();
};
