#pragma once
#include "engine/core/Component.h"

namespace eng {

// The ears of the scene (usually on the camera) and the program-wide master volume,
// which every source is scaled by. The master volume is one value for the whole run,
// kept across scene loads: the settings screen and the pause prompts set it.
class AudioListener final : public Component {
public:
    // Master volume, 0 (mute) .. 1 (full); default 1. Values outside are clamped, NaN is 0.
    static float volume() { return volume_; }
    static void set_volume(float volume);

private:
    static float volume_; // main thread only
};

} // namespace eng
