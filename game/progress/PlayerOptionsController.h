#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progress/PlayerOptions.h"
#include "game/progress/SideFile.h"

#include <glm/vec2.hpp>

#include <string>

// Owns the player's options for the run: read from "options.toml" when it wakes and written
// back (a temporary file renamed over the old one) when a choice changes. Survives scene
// loads. A file it cannot use is said in one line; the run then starts from the defaults,
// and the first change moves that file aside to "options.toml.damaged" instead of over it.
class PlayerOptionsController : public eng::Component {
public:
    static eng::Handle<PlayerOptionsController> Instance;

    // The smallest area, in reference pixels, every menu page and the race screen are laid
    // out to fit (their popup windows and tile grids shrink to fit what is left): the
    // interface grows no further than this area still covering the window. It is the
    // 1280 x 720 layout at the largest size, so that size is reached on every window.
    static constexpr glm::vec2 LeastInterfaceArea =
        glm::vec2(1280.0f, 720.0f) * 100.0f / static_cast<float>(PlayerOptions::MaxInterfaceScale);

    PlayerOptions options;

    void awake() override;
    // Writes the options; a failed write is logged and returns false.
    bool Save();
    // Sets the interface scale (a percentage, clamped to what the options allow), draws the
    // interface at it from the next frame and keeps it; returns the scale now in force.
    int SetInterfaceScale(int percent);
    // Hands the options' interface scale to the world's eng::InterfaceScale, if it has one.
    void ApplyInterfaceScale();
    std::string FilePath() const;

    // The options of the live controller, or the defaults without one.
    static PlayerOptions Current();

private:
    SideFile file{"Options", "options.toml", PlayerOptions::MaxFileBytes};
};
