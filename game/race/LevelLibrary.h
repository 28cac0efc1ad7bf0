#pragma once
#include "game/race/LevelData.h"
#include "game/race/LevelFile.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The level files of a folder: every "*.toml" in it (any case), read in name order. A file
// that is refused, or a level-file name that is not a regular file, is left out with its
// problems kept; the other levels are still there.
class LevelLibrary {
public:
    static LevelLibrary Load(const std::string& folder);
    // The problems Load meets, for every file of the folder; empty when all are good (a
    // folder with none is itself a problem).
    static std::vector<LevelFile::Problem> Check(const std::string& folder);

    // The numbered level, or nullptr when no good file has that number.
    const LevelData::Level* Numbered(int number) const;
    const LevelData::Level* FreeRide() const { return free_ride_ ? &*free_ride_ : nullptr; }
    // The highest level number among the good files; 0 with none.
    int HighestNumber() const;
    const std::map<int, LevelData::Level>& levels() const { return levels_; }
    const std::vector<LevelFile::Problem>& problems() const { return problems_; }

    // Adds a level read elsewhere (tests); a second level with the same number or a second
    // free ride is refused as a problem.
    void Add(LevelData::Level level);

private:
    std::map<int, LevelData::Level> levels_;
    std::optional<LevelData::Level> free_ride_;
    std::vector<LevelFile::Problem> problems_;
};
