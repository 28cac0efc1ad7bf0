#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Toggle.h"

// The settings' full-screen switch, next to the F11 key: it shows while the game has a
// window whose mode can change, follows that mode (F11 included), and asks for the mode
// it is switched to.
class FullScreenSwitch : public eng::Component {
public:
    eng::Handle<eng::Toggle> toggle; // default none

    // The switch's listener: asks for the mode it was switched to.
    void OnSwitch(bool on);

    void on_enable() override;
    void update() override;

private:
    void Sync();
};
