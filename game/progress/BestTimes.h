#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fastest won races of each level, kept beside the save record in "times.toml" (the
// record's own format has no room for them and must stay as it is). Each level keeps its
// `Kept` best times, fastest first, each with the day it was ridden.
class BestTimes {
public:
    static constexpr std::size_t Kept = 3;
    // A file larger than this is not one the game wrote (15 levels of three times fit in
    // a few kilobytes); it is refused before it is read.
    static constexpr std::size_t MaxFileBytes = 16 * 1024;
    // Longer lines are refused before parsing: the parser descends once per part of a
    // dotted key, and a line the game writes is never near this.
    static constexpr std::size_t MaxLineBytes = 256;

    struct Entry {
        double seconds = 0.0;
        std::string date; // "YYYY-MM-DD"

        bool operator==(const Entry&) const = default;
    };

    // Reads the file's text: the table, or a one-line reason with its line and column.
    struct Parsed;
    static Parsed Parse(std::string_view text);
    // The table as the file's text, levels in order.
    std::string Text() const;

    // Times are kept to the millisecond, as the file writes them.
    static double Rounded(double seconds);

    // Adds a won race's time. Returns whether it is the level's new best (a first time
    // is one); a time that is not among the best three is not kept.
    bool Add(int level, double seconds, const std::string& date);
    // The level's best times, fastest first (empty when none).
    const std::vector<Entry>& Of(int level) const;
    std::optional<double> Best(int level) const;

    bool operator==(const BestTimes&) const = default;

private:
    std::map<int, std::vector<Entry>> levels_;
};

struct BestTimes::Parsed {
    std::optional<BestTimes> times;
    std::string error; // empty when times holds the table
};
