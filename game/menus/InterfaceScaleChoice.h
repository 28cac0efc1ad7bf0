#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

// The settings' interface size: a smaller and a larger button either side of a line that
// says the size. A step takes effect at once, on the settings page itself, and is kept in
// the options file.
class InterfaceScaleChoice : public eng::Component {
public:
    // The sizes offered, in percent, smallest first.
    // Small steps near the size as made, where a tenth already reads differently.
    static constexpr std::array<int, 5> Steps{80, 90, 100, 110, 125};

    eng::Handle<eng::Text> label; // the line between the buttons; default none

    void on_enable() override;
    // The buttons' listeners: one step down or up (nothing past the ends).
    void Smaller();
    void Larger();

    // The step after `percent` in `direction` (-1 down, +1 up); a size from a hand-edited
    // file between two steps goes to the nearer one that way.
    static int Next(int percent, int direction);
    static std::string Caption(int percent);

private:
    void Step(int direction);
    void Show(int percent);
};
