/*
 * Ties a recorded input tape to the game and files it was made with, and checks a replay against
 * it. A stamp taken at the start is either written on a new tape or compared with an old one,
 * where the first difference found becomes the message. During a replay the judge collects the
 * printed lines, compares them with the tape's at the end of each frame and keeps the first
 * divergence as text; an empty text means none so far.
 */
#include "app/TapeCheck.h"

#include "app/GameData.h"
#include "engine/app/AtomicFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// FNV-1a, 64 bits: plenty to tell one set of files from another (not a guard against
// anyone forging one).
struct Fnv {
    std::uint64_t hash = 14695981039346656037ull;
    void add(const std::uint8_t* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    // The terminator keeps neighbouring texts apart: "ab" then "c" hashes differently from "a"
    // then "bc".
    void add(const std::string& text) {
        add(reinterpret_cast<const std::uint8_t*>(text.c_str()), text.size() + 1); // with '\0'
    }
    // Only the file's own name is hashed, not its folder, so the same files elsewhere give the
    // same fingerprint. The word for the outcome tells an empty file from an unreadable one.
    void add_file(const std::filesystem::path& path) {
        add(path.filename().string());
        const eng::ReadResult read = eng::read_whole_file(path);
        add(read.ok ? std::string("read") : "unreadable");
        add(read.bytes.data(), read.bytes.size());
    }
};

std::string Quoted(const std::string& line) {
    return "\"" + line + "\"";
}

std::string LevelName(int level) {
    return level == 0 ? std::string("the menu") : "level " + std::to_string(level);
}

} // namespace

TapeStamp TapeStamp::Now(int level, eng::InputTape::Screen screen) {
    return {RB_GAME_VERSION, GameFilesFingerprint(DefaultLevelFolder(), BicycleTuningFile()), level,
            screen};
}

void TapeStamp::WriteOn(eng::InputTape& tape) const {
    tape.game = game;
    tape.files = files;
    tape.level = level;
    tape.screen = screen;
}

std::string GameFilesFingerprint(const std::string& level_folder, const std::string& tuning_file) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Errors end the walk instead of throwing; a folder that cannot be opened adds no files.
    for (std::filesystem::directory_iterator it(level_folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified and the hash depends on order, so sorting makes the result
    // repeatable.
    std::sort(files.begin(), files.end());
    Fnv fnv;
    for (const std::filesystem::path& file : files) {
        fnv.add_file(file);
    }
    fnv.add("tuning");
    fnv.add_file(tuning_file);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv.hash));
    return text;
}

std::string WhyTapeDoesNotFit(const eng::InputTape& tape, const TapeStamp& now) {
    if (!tape.game.empty() && tape.game != now.game) {
        return "the tape was recorded by version " + tape.game + " of the game, this is " +
               now.game;
    }
    if (!tape.files.empty() && tape.files != now.files) {
        return "the tape was recorded against other level files or bicycle tuning "
               "(fingerprint " +
               tape.files + ", these files give " + now.files + ")";
    }
    // Tests whether a level is set, not its value: a tape that starts at the menu (0) is still
    // compared.
    if (tape.level && *tape.level != now.level) {
        return "the tape starts at " + LevelName(*tape.level) + ", this run at " +
               LevelName(now.level) + " (leave --level out to replay it as recorded)";
    }
    return {};
}

bool ReplayJudge::frame_done(int frame, double game_seconds) {
    if (diverged()) {
        heard_.clear();
        return false;
    }
    const std::vector<std::string>& expected =
        tape_->frames.at(static_cast<std::size_t>(frame)).results;
    // Stops at the first difference or at the shorter list's end. With A, B heard and only A on
    // the tape, `mine` is at B and `theirs` at the end, so B is reported as the extra line.
    const auto [mine, theirs] =
        std::mismatch(heard_.begin(), heard_.end(), expected.begin(), expected.end());
    if (mine != heard_.end() || theirs != expected.end()) {
        char where[96];
        std::snprintf(where, sizeof where,
                      "the replay parted from the tape at frame %d (%.2f s): ", frame + 1,
                      game_seconds);
        divergence_ =
            where + (theirs == expected.end()
                         ? "the tape has no line there, the replay printed " + Quoted(*mine)
                     : mine == heard_.end()
                         ? "the tape says " + Quoted(*theirs) + ", the replay printed nothing"
                         : "the tape says " + Quoted(*theirs) + ", the replay " + Quoted(*mine));
    }
    // The next frame must start with no lines, or these would be compared again.
    heard_.clear();
    return !diverged();
}

void ReplayJudge::stopped(int frames, bool cut_by_frames_flag) {
    if (diverged() || cut_by_frames_flag || frames >= static_cast<int>(tape_->frames.size())) {
        return;
    }
    divergence_ = "the replay ended at frame " + std::to_string(frames) +
                  " (the game quit), the "
                  "tape goes on to frame " +
                  std::to_string(tape_->frames.size());
}
