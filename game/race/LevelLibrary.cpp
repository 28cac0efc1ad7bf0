#include "game/race/LevelLibrary.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The level files of `folder` in name order, or one problem saying why there are none.
std::vector<std::string> LevelFiles(const std::string& folder,
                                    std::vector<LevelFile::Problem>& problems) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".toml" && it->is_regular_file(error)) {
            files.push_back(it->path().string());
        }
    }
    if (error) {
        problems.push_back({folder, 1, 1, "cannot read the level folder: " + error.message()});
        return {};
    }
    if (files.empty()) {
        problems.push_back({folder, 1, 1, "the folder has no level files (*.toml)"});
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

void LevelLibrary::Add(LevelData::Level level) {
    if (level.free_ride) {
        if (free_ride_) {
            problems_.push_back(
                {level.file, 1, 1, "a second free ride level; the first is " + free_ride_->file});
            return;
        }
        free_ride_ = std::move(level);
        return;
    }
    auto found = levels_.find(level.number);
    if (found != levels_.end()) {
        problems_.push_back({level.file, 1, 1,
                             "a second level " + std::to_string(level.number) + "; the first is " +
                                 found->second.file});
        return;
    }
    const int number = level.number;
    levels_.emplace(number, std::move(level));
}

LevelLibrary LevelLibrary::Load(const std::string& folder) {
    LevelLibrary library;
    // Reading a level is most of the game's start-up, and the files do not depend on each
    // other: each is read on its own thread, and the results are taken in name order, so
    // the library is the same whichever finishes first.
    std::vector<std::future<LevelFile::Result>> reads;
    for (const std::string& file : LevelFiles(folder, library.problems_)) {
        reads.push_back(std::async(std::launch::async, [file] { return LevelFile::Read(file); }));
    }
    for (std::future<LevelFile::Result>& read : reads) {
        LevelFile::Result result = read.get();
        if (result.ok()) {
            library.Add(std::move(*result.level));
        } else {
            library.problems_.insert(library.problems_.end(), result.problems.begin(),
                                     result.problems.end());
        }
    }
    return library;
}

std::vector<LevelFile::Problem> LevelLibrary::Check(const std::string& folder) {
    LevelLibrary library;
    for (const std::string& file : LevelFiles(folder, library.problems_)) {
        LevelFile::Result result = LevelFile::Read(file);
        if (!result.ok()) {
            return result.problems;
        }
        library.Add(std::move(*result.level));
        if (!library.problems_.empty()) {
            break;
        }
    }
    return library.problems_;
}

const LevelData::Level* LevelLibrary::Numbered(int number) const {
    auto found = levels_.find(number);
    return found == levels_.end() ? nullptr : &found->second;
}

int LevelLibrary::HighestNumber() const {
    return levels_.empty() ? 0 : levels_.rbegin()->first;
}
