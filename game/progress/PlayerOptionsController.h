#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progress/PlayerOptions.h"
#include "game/progress/SideFile.h"

#include <string>

// Owns the player's options for the run: read from "options.toml" when it wakes and written
// back (a temporary file renamed over the old one) when a choice changes. Survives scene
// loads. A file it cannot use is said in one line; the run then starts from the defaults,
// and the first change moves that file aside to "options.toml.damaged" instead of over it.
class PlayerOptionsController : public eng::Component {
public:
    static eng::Handle<PlayerOptionsController> Instance;

    PlayerOptions options;

    void awake() override;
    // Writes the options; a failed write is logged and returns false.
    bool Save();
    std::string FilePath() const;

    // The options of the live controller, or the defaults without one.
    static PlayerOptions Current();

private:
    SideFile file{"Options", "options.toml", PlayerOptions::MaxFileBytes};
};
