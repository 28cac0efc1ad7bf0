#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

// The blink loop shared by BlinkImage and BlinkText: the widget on for `kBlinkPhase`
// seconds of game time, off as long, and again, until the routine's component stops it.
// The widget is switched as a component; its object stays active.
inline constexpr float kBlinkPhase = 0.3f;

eng::Routine blink_widget(eng::Handle<eng::Component> widget);
