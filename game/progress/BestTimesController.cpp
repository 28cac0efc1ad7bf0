#include "game/progress/BestTimesController.h"

#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/PlayerNotice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

eng::Handle<BestTimesController> BestTimesController::Instance;

namespace {

std::string LocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return "1970-01-01";
    }
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// The file's text, or the reason it cannot be read. Only a regular file of a size the
// game could have written is opened, so a pipe or a device never blocks or floods the start.
std::optional<std::string> ReadBounded(const fs::path& path, std::string& why) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::is_regular_file(status)) {
        why = "not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > BestTimes::MaxFileBytes) {
        why = error ? "its size cannot be read" : "larger than the game writes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        why = "cannot be read";
        return std::nullopt;
    }
    return text.str();
}

} // namespace

std::function<std::string()> BestTimesController::today = LocalDate;

void BestTimesController::awake() {
    Instance = this;
    Load();
    game_object().dont_destroy_on_load();
}

std::string BestTimesController::FilePath() const {
    auto* application = world().system<eng::Application>();
    return application ? application->persistent_data_path() + "/times.toml" : std::string();
}

void BestTimesController::Load() {
    times = {};
    keepAside = false;
    const std::string path = FilePath();
    std::error_code error;
    if (path.empty() || !fs::exists(fs::symlink_status(path, error))) {
        return;
    }
    std::string why;
    if (std::optional<std::string> text = ReadBounded(path, why)) {
        BestTimes::Parsed parsed = BestTimes::Parse(*text);
        if (parsed.times) {
            times = std::move(*parsed.times);
            return;
        }
        why = parsed.error;
    }
    keepAside = true;
    world().log().warning("Best times: " + path + ": " + why +
                          "; starting with none, the file is kept as times.toml.damaged");
}

bool BestTimesController::Save() {
    const std::string path = FilePath();
    if (path.empty()) {
        return false;
    }
    const std::string text = times.Text();
    const eng::WriteResult result = eng::write_file_atomically(
        path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
        keepAside ? path + ".damaged" : std::string());
    if (!result) {
        // Told whatever the log switch says: the player would otherwise never know.
        eng::tell_player(world(), "Best times not saved: " + eng::cause_in_words(result.cause),
                         result.error);
        return false;
    }
    keepAside = false;
    return true;
}

BestTimesController::Outcome BestTimesController::RecordWin(int level, double seconds) {
    Outcome outcome;
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return outcome;
    }
    seconds = BestTimes::Rounded(seconds);
    outcome.previousBest = times.Best(level);
    const std::size_t before = times.Of(level).size();
    const std::optional<double> worst =
        before > 0 ? std::optional<double>(times.Of(level).back().seconds) : std::nullopt;
    outcome.newBest = times.Add(level, seconds, today());
    const bool kept = before < BestTimes::Kept || (worst && seconds < *worst);
    outcome.saved = kept && Save();
    return outcome;
}

std::string BestTimesController::Format(double seconds) {
    char text[32];
    if (seconds < 60.0) {
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    } else {
        const auto minutes = static_cast<long long>(seconds / 60.0);
        std::snprintf(text, sizeof text, "%lld:%05.2f", minutes,
                      seconds - 60.0 * static_cast<double>(minutes));
    }
    return text;
}
