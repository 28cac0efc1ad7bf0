#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progress/SideFile.h"
#include "game/rider/ControlBindings.h"

#include <string>

// Owns the riding keys and controller buttons for the run: read from "controls.toml" in the
// data folder when it wakes, written back (a temporary file renamed over the old one) when
// the controls page changes them. Survives scene loads. A file it cannot use is said in one
// line; the run then rides on the defaults, and the first change moves that file aside to
// "controls.toml.damaged" instead of over it.
class ControlBindingsController : public eng::Component {
public:
    static eng::Handle<ControlBindingsController> Instance;

    ControlBindings bindings;

    void awake() override;
    // Writes the keys and buttons; a failed write is logged and returns false.
    bool Save();
    std::string FilePath() const;

    // The live controller's bindings, or the defaults without one.
    static const ControlBindings& Current();

private:
    SideFile file{"Controls", "controls.toml", ControlBindings::MaxFileBytes};
};
