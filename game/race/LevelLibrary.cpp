#include "game/race/LevelLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <future>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Level files end in ".toml" in any case: "LEVEL_16.TOML" is read too, since a player who
// saved it so means it as a level and nothing else in the folder is named that way.
bool IsLevelName(const fs::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".toml";
}

// Why a level-file name that is not a regular file cannot be read.
std::string NotAFile(const fs::directory_entry& entry) {
    std::error_code error;
    const fs::file_status status = entry.status(error);
    if (error && error != std::errc::no_such_file_or_directory) {
        return "cannot look at it: " + error.message(); // a loop of links, say
    }
    switch (status.type()) {
    case fs::file_type::not_found:
        return "a link to nothing (the file it names is gone)";
    case fs::file_type::directory:
        return "a folder, not a level file";
    case fs::file_type::fifo:
        return "a pipe (FIFO), not a level file";
    case fs::file_type::socket:
        return "a socket, not a level file";
    case fs::file_type::block:
    case fs::file_type::character:
        return "a device, not a level file";
    default:
        return "not a regular file";
    }
}

// The level files of `folder` in name order. A level-file name that is not a regular file
// (a dangling link, a pipe, a folder, a device) is a problem of its own, so the check never
// says every file is good while the game skips one.
std::vector<std::string> LevelFiles(const std::string& folder,
                                    std::vector<LevelFile::Problem>& problems) {
    std::vector<std::string> files;
    std::vector<LevelFile::Problem> skipped;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!IsLevelName(it->path())) {
            continue;
        }
        std::error_code status_error;
        if (it->is_regular_file(status_error)) {
            files.push_back(it->path().string());
        } else {
            skipped.push_back({it->path().string(), 1, 1, NotAFile(*it) + "; the game skips it"});
        }
    }
    if (error) {
        problems.push_back({folder, 1, 1, "cannot read the level folder: " + error.message()});
        return {};
    }
    std::sort(skipped.begin(), skipped.end(),
              [](const auto& a, const auto& b) { return a.file < b.file; });
    problems.insert(problems.end(), skipped.begin(), skipped.end());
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
    // Exactly what the game loads: every file it would refuse is reported, each file's own
    // report already cut short.
    return Load(folder).problems_;
}

const LevelData::Level* LevelLibrary::Numbered(int number) const {
    auto found = levels_.find(number);
    return found == levels_.end() ? nullptr : &found->second;
}

int LevelLibrary::HighestNumber() const {
    return levels_.empty() ? 0 : levels_.rbegin()->first;
}
