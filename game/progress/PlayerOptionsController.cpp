#include "game/progress/PlayerOptionsController.h"

#include "engine/core/World.h"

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
}

std::string PlayerOptionsController::FilePath() const {
    return file.Path(world());
}

bool PlayerOptionsController::Save() {
    return file.Write(world(), options.Text());
}

PlayerOptions PlayerOptionsController::Current() {
    const PlayerOptionsController* live = Instance.get();
    return live ? live->options : PlayerOptions{};
}
