#pragma once
#include "engine/core/Component.h"

// Handlers for a tween's start and completion callbacks that write a log line each.
class TweenEventLogger : public eng::Component {
public:
    // Logs "Tween Started!".
    void OnStartEvent();
    // Logs "Tween Completed!".
    void OnCompleteEvent();
};
