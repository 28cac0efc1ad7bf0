// The whole way from a level file to a ride: the text is read and checked, and whatever the
// check passes is built into the race scene and ridden for three seconds with the gas held,
// the opponents driving.
// Nothing the check passes may crash, throw or hang the race; a refused file must say why.
// Seeded with the shipped level files and the test level with opponents.
#include "app/LevelTool.h"
#include "game/race/LevelFile.h"
#include "game/race/LevelLibrary.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

// One save folder for the whole run, under the system's temporary folder, removed at exit.
struct SaveFolder {
    SaveFolder()
        : path((std::filesystem::temp_directory_path() /
                ("rb-fuzz-level-race-" + std::to_string(::getpid())))
                   .string()) {
        std::filesystem::create_directories(path);
    }
    ~SaveFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

const std::string& DataDir() {
    static const SaveFolder folder;
    return folder.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelFile::Result result = LevelFile::Parse(text, "fuzz.toml");
    if (result.ok() != result.problems.empty()) {
        __builtin_trap();
    }
    if (!result.ok()) {
        return 0;
    }
    RaceRun run;
    run.free = result.level->free_ride;
    run.level = run.free ? 1 : result.level->number;
    run.frames = 180;
    run.pedal = true;
    run.quiet = true;
    run.cars = true; // the opponents drive their routes too
    auto levels = std::make_shared<LevelLibrary>();
    levels->Add(std::move(*result.level));
    RideRace(run, std::move(levels), DataDir(), "");
    return 0;
}
