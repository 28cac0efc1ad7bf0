#include "game/rider/ControlBindingsController.h"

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

eng::Handle<ControlBindingsController> ControlBindingsController::Instance;

void ControlBindingsController::awake() {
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
    } else if (fs::file_size(path, error) > ControlBindings::MaxFileBytes || error) {
        why = "larger than the game writes";
    } else {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ControlBindings::Parsed parsed = ControlBindings::Parse(text.str());
        if (parsed.bindings) {
            bindings = *parsed.bindings;
            return;
        }
        why = parsed.error;
    }
    keepAside = true;
    world().log().warning(
        "Controls: " + path + ": " + why +
        "; riding on the default keys, the file is kept as controls.toml.damaged");
}

std::string ControlBindingsController::FilePath() const {
    auto* application = world().system<eng::Application>();
    return application ? application->persistent_data_path() + "/controls.toml" : std::string();
}

bool ControlBindingsController::Save() {
    const std::string path = FilePath();
    const std::string text = bindings.Text();
    const eng::WriteResult result =
        path.empty() ? eng::WriteResult{false, "no data folder"}
                     : eng::write_file_atomically(
                           path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                           keepAside ? path + ".damaged" : std::string());
    if (!result) {
        // Told whatever the log switch says: the player would otherwise never know.
        eng::tell_player(world(), "Controls not saved: " + eng::cause_in_words(result.cause),
                         result.error);
        return false;
    }
    keepAside = false;
    return true;
}

const ControlBindings& ControlBindingsController::Current() {
    static const ControlBindings defaults;
    const ControlBindingsController* live = Instance.get();
    return live ? live->bindings : defaults;
}
