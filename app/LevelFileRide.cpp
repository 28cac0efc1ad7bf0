#include "app/LevelFileRide.h"

#include "app/CheckpointMemory.h"
#include "engine/core/World.h"
#include "game/progress/MConstants.h"
#include "game/race/LevelLibrary.h"
#include "game/race/OutsideLevel.h"
#include "game/race/RaceSceneBuilder.h"
#include "game/race/ReadyToGO.h"

#include <system_error>

namespace {

// The file's problems in one line for the screen: the first, and how many more.
std::string ScreenLine(const std::vector<LevelFile::Problem>& problems) {
    std::string line = problems.front().ToString();
    if (problems.size() > 1) {
        line += " (and " + std::to_string(problems.size() - 1) + " more)";
    }
    return line;
}

} // namespace

LevelFileRide::LevelFileRide(std::string path)
    : path_(std::move(path)), library_(std::make_shared<LevelLibrary>()) {}

std::optional<LevelFileRide::Stamp> LevelFileRide::stamp() const {
    std::error_code error;
    Stamp seen;
    seen.time = std::filesystem::last_write_time(path_, error);
    if (error) {
        return std::nullopt;
    }
    seen.size = std::filesystem::file_size(path_, error);
    if (error) {
        return std::nullopt;
    }
    return seen;
}

std::vector<LevelFile::Problem> LevelFileRide::load() {
    seen_ = stamp(); // taken before the read, so a save during the read is seen next time
    LevelFile::Result read = LevelFile::Read(path_);
    if (!read.ok()) {
        return read.problems;
    }
    // The same library object is refilled: the race scene's builder holds it.
    LevelLibrary fresh;
    fresh.Add(std::move(*read.level));
    *library_ = std::move(fresh);
    return {};
}

void LevelFileRide::start(eng::World& world) {
    const auto& numbered = library_->levels();
    OutsideLevel::SetRiding(true);
    MConstants::CurrentGameMode =
        numbered.empty() ? MConstants::GAME_MODES::FREE : MConstants::GAME_MODES::LEVEL;
    if (!numbered.empty()) {
        MConstants::CurrentLevelNumber = numbered.begin()->first;
    }
    world.scenes().load(RaceSceneBuilder::SceneName);
}

bool LevelFileRide::check(eng::World& world) {
    const std::optional<Stamp> now = stamp();
    if (now == seen_) {
        return false;
    }
    const std::string at = CheckpointMemory::LastPassed(world);
    const std::vector<LevelFile::Problem> problems = load();
    if (!problems.empty()) {
        error_ = ScreenLine(problems);
        for (const LevelFile::Problem& problem : problems) {
            world.log().warning(problem.ToString());
        }
        world.log().warning("level file " + path_ + " not rebuilt; the last good build rides on");
        return true;
    }
    error_.clear();
    world.log().info("level file " + path_ + " rebuilt" +
                     (at.empty() ? std::string() : "; back at checkpoint " + at));
    start(world);
    restore_ = at;
    frames_rebuilt_ = 0;
    return true;
}

void LevelFileRide::after_frame(eng::World& world) {
    if (!restore_) {
        return;
    }
    // The new scene is built at the end of the frame that asked for it and starts on the
    // next; a rebuild goes on riding, so its mission panel is confirmed then, and the
    // checkpoints are passed again one frame later, when all of them have started.
    ++frames_rebuilt_;
    if (frames_rebuilt_ == 2) {
        if (auto* ready = world.find_component<ReadyToGO>()) {
            ready->StartGame();
        }
    }
    if (frames_rebuilt_ >= 3 && CheckpointMemory::ReturnTo(world, *restore_)) {
        restore_.reset();
    }
}
