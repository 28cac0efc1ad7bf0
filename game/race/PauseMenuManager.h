#pragma once
#include "engine/core/Component.h"

// The pause panel: opening it all but stops and mutes the game; its buttons resume, leave
// to the menu or restart the level. Leaving or restarting pays and saves nothing.
class PauseMenuManager : public eng::Component {
public:
    void on_enable() override;

    void Resume();
    void Continue();
    void Retry();

    // The time scale while the panel is open.
    static constexpr float PausedTimeScale = 0.001f;
};
