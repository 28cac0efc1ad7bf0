#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"

// A warning light that blinks (an antenna's red lamp): on for `onSeconds`, then off,
// every `periodSeconds` of game time, by its renderer's glow.
class BlinkingLight : public eng::Component {
public:
    eng::Handle<eng::MeshRenderer> lamp; // default none
    float periodSeconds = 1.4f;          // default 1.4
    float onSeconds = 0.5f;              // default 0.5

    void update() override;

private:
    float clock_ = 0.0f;
};
