#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

// Plays a curtain over the screen each time its object is shown: the image's opacity rises
// from 0 to `peak` over `fadeIn`, stays for `hold`, falls back to 0 over `fadeOut`, and then
// the object switches itself off. Each phase may be 0 (a curtain that opens at full cover
// and only fades out has `fadeIn` 0). The curtain counts unscaled game time, so it ends on
// time while the pause or revive prompt has slowed the race, and never delays the game: it
// only draws.
class CurtainFade : public eng::Component {
public:
    // The curtain's image; its colour's alpha is what changes. Default none (nothing to do).
    eng::Handle<eng::Image> curtain;
    // Seconds of the rise, the full cover and the fall; defaults 0.15, 0.1 and 0.35.
    float fadeIn = 0.15f;
    float hold = 0.1f;
    float fadeOut = 0.35f;
    // The opacity at full cover, 0..1; default 1.
    float peak = 1.0f;

    // The opacity `seconds` after the curtain was shown.
    float opacityAt(float seconds) const;
    bool finishedAt(float seconds) const { return seconds >= fadeIn + hold + fadeOut; }

    void on_enable() override;
    void update() override;

private:
    void apply();
    float shown_ = 0.0f; // seconds since shown
};
