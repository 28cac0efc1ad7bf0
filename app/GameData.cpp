/*
 * Looks for the data folder afresh on each call, starting from the running executable, and builds
 * the level and tuning paths on the answer.
 */
#include "app/GameData.h"

#include "packages/bicycle/BicycleTuning.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool IsDataFolder(const fs::path& dir) {
    std::error_code missing;
    return fs::is_directory(dir / "levels", missing);
}

} // namespace

std::string GameDataFolder() {
    std::error_code error;
    const fs::path exe_dir = fs::read_symlink("/proc/self/exe", error).parent_path();
    if (error) {
        return "data";
    }
    fs::path dir = exe_dir;
    // From /src/build/bin the tries are /src/build/bin/data, /src/build/data, /src/data and /data,
    // and the nearest wins.
    for (int up = 0; up <= 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
        if (IsDataFolder(dir / "data")) {
            return (dir / "data").string();
        }
    }
    const fs::path installed = exe_dir.parent_path() / "share" / "rooftop-bmx" / "data";
    return IsDataFolder(installed) ? installed.string() : "data";
}

std::string DefaultLevelFolder() {
    return (fs::path(GameDataFolder()) / "levels").string();
}

std::string BicycleTuningFile() {
    // The shipped path is given from the source tree's root: "data/bicycle/tuning.toml".
    const fs::path below_data =
        fs::path(pkg::BicycleTuning::shipped_path).lexically_relative("data");
    // Here below_data is "bicycle/tuning.toml", so "data" is not doubled.
    return (fs::path(GameDataFolder()) / below_data).string();
}
