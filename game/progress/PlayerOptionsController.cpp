#include "game/progress/PlayerOptionsController.h"

#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/PlayerNotice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

eng::Handle<PlayerOptionsController> PlayerOptionsController::Instance;

void PlayerOptionsController::awake() {
    Instance = this;
    game_object().dont_destroy_on_load();
    const std::string path = FilePath();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (path.empty() || status.type() == fs::file_type::not_found) {
        return;
    }
    std::string why;
    if (!fs::is_regular_file(status)) {
        why = "not a regular file";
    } else if (fs::file_size(path, error) > PlayerOptions::MaxFileBytes || error) {
        why = "larger than the game writes";
    } else {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        PlayerOptions::Parsed parsed = PlayerOptions::Parse(text.str());
        if (parsed.options) {
            options = *parsed.options;
            return;
        }
        why = parsed.error;
    }
    keepAside = true;
    world().log().warning("Options: " + path + ": " + why +
                          "; starting from the defaults, the file is kept as options.toml.damaged");
}

std::string PlayerOptionsController::FilePath() const {
    auto* application = world().system<eng::Application>();
    return application ? application->persistent_data_path() + "/options.toml" : std::string();
}

bool PlayerOptionsController::Save() {
    const std::string path = FilePath();
    const std::string text = options.Text();
    const eng::WriteResult result =
        path.empty() ? eng::WriteResult{false, "no data folder"}
                     : eng::write_file_atomically(
                           path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                           keepAside ? path + ".damaged" : std::string());
    if (!result) {
        // Told whatever the log switch says: the player would otherwise never know.
        eng::tell_player(world(), "Options not saved: " + eng::cause_in_words(result.cause),
                         result.error);
        return false;
    }
    keepAside = false;
    return true;
}

PlayerOptions PlayerOptionsController::Current() {
    const PlayerOptionsController* live = Instance.get();
    return live ? live->options : PlayerOptions{};
}
