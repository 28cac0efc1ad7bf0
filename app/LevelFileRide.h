#pragma once
#include "game/race/LevelFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LevelLibrary;

namespace eng {
class World;
}

// --level-file FILE: a level file from anywhere, ridden as --level N starts a level. It is
// the race scene's only level; the save record is read (the chosen bicycle, its upgrades)
// but nothing of the ride is kept (see OutsideLevel).
//
// With --watch the file is looked at again now and then (check): when it changed and still
// reads well the race is built anew from it and the rider put back on the last checkpoint
// passed; when it no longer reads, the problem is kept for the screen and the last good
// build rides on.
class LevelFileRide {
public:
    explicit LevelFileRide(std::string path);

    // Reads the file; the problems, each "file:line:column: message", empty when it is good.
    std::vector<LevelFile::Problem> load();
    // What the race scene builds from; the same library through every rebuild.
    std::shared_ptr<const LevelLibrary> library() const { return library_; }
    // Starts the level's race (after load), as the level page would.
    void start(eng::World& world);

    // Rebuilds when the file changed since the last look; true when it did change (for
    // the better or not). Cheap when nothing changed: one stat of the file.
    bool check(eng::World& world);
    // Each frame, after the tick: finishes a rebuild once the new race stands (the mission
    // panel confirmed, the checkpoints passed again, the bicycle put back).
    void after_frame(eng::World& world);

    // The problem of the last edit that did not read, for the screen; empty when it read.
    const std::string& error() const { return error_; }

private:
    struct Stamp {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::optional<Stamp> stamp() const;

    std::string path_;
    std::shared_ptr<LevelLibrary> library_;
    std::optional<Stamp> seen_;
    std::string error_;
    // A rebuild in progress: the checkpoint to return to ("" for the start), and the
    // frames since it was asked for.
    std::optional<std::string> restore_;
    int frames_rebuilt_ = 0;
};
