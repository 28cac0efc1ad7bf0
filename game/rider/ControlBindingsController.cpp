/*
 * Loads the riding bindings on waking, saves them on request and serves them to the rest of the
 * game through Current(). When the text does not parse, the bindings stay as constructed and the
 * file object is told the reason.
 */
#include "game/rider/ControlBindingsController.h"

#include "engine/core/World.h"

eng::Handle<ControlBindingsController> ControlBindingsController::Instance;

void ControlBindingsController::awake() {
    Instance = this;
    game_object().dont_destroy_on_load();
    const std::string startingWith = "riding on the default keys and buttons";
    if (const std::optional<std::string> text = file.Read(world(), startingWith)) {
        ControlBindings::Parsed parsed = ControlBindings::Parse(*text);
        if (parsed.bindings) {
            bindings = *parsed.bindings;
        } else {
            file.Unusable(world(), parsed.error, startingWith);
        }
    }
}

std::string ControlBindingsController::FilePath() const {
    return file.Path(world());
}

bool ControlBindingsController::Save() {
    return file.Write(world(), bindings.Text());
}

const ControlBindings& ControlBindingsController::Current() {
    // Static because the function returns a reference, so the fallback must outlive the call.
    static const ControlBindings defaults;
    const ControlBindingsController* live = Instance.get();
    return live ? live->bindings : defaults;
}
