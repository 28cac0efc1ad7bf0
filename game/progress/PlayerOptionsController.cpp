/*
 * Holds the live options, reads them from their file on waking and passes the interface scale to
 * the engine. A change through SetInterfaceScale is applied first and saved afterwards.
 */
#include "game/progress/PlayerOptionsController.h"

#include "engine/core/World.h"
#include "engine/ui/InterfaceScale.h"

#include <algorithm>

eng::Handle<PlayerOptionsController> PlayerOptionsController::Instance;

void PlayerOptionsController::awake() {
    Instance = this;
    game_object().dont_destroy_on_load();
    const std::string startingWith = "starting from the defaults";
    if (const std::optional<std::string> text = file.Read(world(), startingWith)) {
        PlayerOptions::Parsed parsed = PlayerOptions::Parse(*text);
        if (parsed.options) {
            options = *parsed.options;
        } else {
            file.Unusable(world(), parsed.error, startingWith);
        }
    }
    // Runs whether or not a file was usable, so the defaults reach the scale system too.
    ApplyInterfaceScale();
}

void PlayerOptionsController::ApplyInterfaceScale() {
    if (eng::InterfaceScale* scale = world().system<eng::InterfaceScale>()) {
        scale->set_least_area(LeastInterfaceArea);
        // Percent becomes a factor: 125 gives 1.25.
        scale->set_scale(static_cast<float>(options.interface_scale) / 100.0f);
    }
}

int PlayerOptionsController::SetInterfaceScale(int percent) {
    percent =
        std::clamp(percent, PlayerOptions::MinInterfaceScale, PlayerOptions::MaxInterfaceScale);
    // The comparison uses the clamped value: asking for 200 when 125 is already set writes nothing
    // and returns 125.
    if (percent != options.interface_scale) {
        options.interface_scale = percent;
        ApplyInterfaceScale();
        static_cast<void>(Save()); // a failed write is logged; the size holds this run
    }
    return percent;
}

std::string PlayerOptionsController::FilePath() const {
    return file.Path(world());
}

bool PlayerOptionsController::Save() {
    return file.Write(world(), options.Text());
}

// Returns a copy, so changing it does not alter the live options; with no live controller it holds
// the defaults.
PlayerOptions PlayerOptionsController::Current() {
    const PlayerOptionsController* live = Instance.get();
    return live ? live->options : PlayerOptions{};
}
