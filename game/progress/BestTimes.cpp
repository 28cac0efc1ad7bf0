/*
 * Turns the text of a times file into a table of levels and back, and keeps each level's list
 * sorted and cut to its limit. Reading is all or nothing: the first bad key or value ends it with
 * a reason and no table. Entries read from a file pass through the same Add as a new win, so their
 * order in the file matters only between equal times, and surplus ones drop out.
 */
#include "game/progress/BestTimes.h"

#include "game/progress/SmallToml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

namespace {

// The limits a time in the file must keep: a level number the game can have, and a race
// no longer than a day.
constexpr int MaxLevel = 999;
constexpr double MaxSeconds = 24.0 * 3600.0;

// The whole text must match, with month 01 to 12 and day 01 to 31 whatever the month. The pattern
// is compiled once, on the first call.
bool IsDate(const std::string& text) {
    static const std::regex date(R"(\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01]))");
    return std::regex_match(text, date);
}

// One [[time]] table, or the reason it cannot be used.
std::string ReadEntry(const toml::table& table, int& level, BestTimes::Entry& entry) {
    for (const auto& [key, value] : table) {
        if (key != "level" && key != "seconds" && key != "date") {
            std::string name(key.str().substr(0, 40));
            return SmallToml::At(value.source(), "unknown key \"" + name + "\"");
        }
    }
    // Exactly an integer: a float such as 1e82 would not convert to one.
    const auto number = table["level"].value_exact<std::int64_t>();
    // A missing key or another type leaves the number empty. The range is checked on the 64-bit
    // value, before the cast to int below.
    if (!number || *number < 1 || *number > MaxLevel) {
        return SmallToml::At(table.source(), "level must be a whole number from 1 to 999");
    }
    // Unlike the level, this also takes a whole number, so "seconds = 18" reads as 18.0.
    std::optional<double> seconds = table["seconds"].value<double>();
    // Rounding comes before the limits, so they hold for the value that is kept: 0.0004 becomes 0
    // and is refused, 0.0006 becomes 0.001 and passes.
    if (seconds) {
        *seconds = BestTimes::Rounded(*seconds);
    }
    // TOML can spell nan and inf. A nan would slip through both comparisons, since each is false
    // for it, hence the isfinite test.
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0 || *seconds > MaxSeconds) {
        return SmallToml::At(table.source(), "seconds must be a number above 0 and at most 86400");
    }
    const auto date = table["date"].value<std::string>();
    // An unquoted TOML date is a different type from a string and is refused here too.
    if (!date || !IsDate(*date)) {
        return SmallToml::At(table.source(), "date must be a text \"YYYY-MM-DD\"");
    }
    // The outputs are written only after every check has passed.
    level = static_cast<int>(*number);
    entry = {*seconds, *date};
    return {};
}

} // namespace

BestTimes::Parsed BestTimes::Parse(std::string_view text) {
    SmallToml::Parsed parsed = SmallToml::Parse(text, MaxFileBytes, MaxLineBytes);
    if (!parsed.table) {
        return {std::nullopt, parsed.error};
    }
    const toml::table& root = *parsed.table;
    BestTimes times;
    for (const auto& [key, value] : root) {
        if (key != "time") {
            std::string name(key.str().substr(0, 40));
            return {std::nullopt, SmallToml::At(value.source(), "unknown key \"" + name + "\"")};
        }
    }
    // Text without a "time" key is valid and gives an empty table.
    if (const toml::node* list = root.get("time")) {
        const toml::array* entries = list->as_array();
        if (entries == nullptr || !entries->is_array_of_tables()) {
            return {std::nullopt,
                    SmallToml::At(list->source(), "time must be a list of [[time]] tables")};
        }
        for (const toml::node& node : *entries) {
            int level = 0;
            Entry entry;
            // as_table cannot give null here, because the list was checked above to hold tables
            // only.
            if (std::string why = ReadEntry(*node.as_table(), level, entry); !why.empty()) {
                return {std::nullopt, why};
            }
            times.Add(level, entry.seconds, entry.date);
        }
    }
    return {times, {}};
}

std::string BestTimes::Text() const {
    std::string out = "# The best times of won races, " + std::to_string(Kept) +
                      " per level, fastest first. Written by the game.\n";
    for (const auto& [level, entries] : levels_) {
        for (const Entry& entry : entries) {
            char seconds[32];
            // Three decimals match Rounded, so a rounded time reads back as the same value: 18.5
            // is written as 18.500.
            std::snprintf(seconds, sizeof seconds, "%.3f", entry.seconds);
            out += "\n[[time]]\nlevel = " + std::to_string(level) + "\nseconds = " + seconds +
                   "\ndate = \"" + entry.date + "\"\n";
        }
    }
    return out;
}

double BestTimes::Rounded(double seconds) {
    // For example 18.5867 becomes 18586.7, rounds to 18587 and gives 18.587.
    return std::round(seconds * 1000.0) / 1000.0;
}

bool BestTimes::Add(int level, double seconds, const std::string& date) {
    // Creates an empty list for a level not seen before.
    std::vector<Entry>& entries = levels_[level];
    // Decided before the insertion changes the front. A time equal to the best is not a new best.
    const bool best = entries.empty() || seconds < entries.front().seconds;
    // After the equal times already kept, so the earlier ride of a tie stays ahead.
    const auto at = std::upper_bound(entries.begin(), entries.end(), seconds,
                                     [](double s, const Entry& e) { return s < e.seconds; });
    entries.insert(at, Entry{seconds, date});
    // With 20, 21 and 22 kept, 20.5 goes in second and 22 drops off; 23 is put last and cut again
    // at once.
    if (entries.size() > Kept) {
        entries.resize(Kept);
    }
    return best;
}

const std::vector<BestTimes::Entry>& BestTimes::Of(int level) const {
    // A shared empty list lets an unknown level return a reference without adding it to the map. A
    // reference to a real list shows later changes by Add.
    static const std::vector<Entry> none;
    const auto found = levels_.find(level);
    return found == levels_.end() ? none : found->second;
}

std::optional<double> BestTimes::Best(int level) const {
    const std::vector<Entry>& entries = Of(level);
    if (entries.empty()) {
        return std::nullopt;
    }
    return entries.front().seconds;
}
