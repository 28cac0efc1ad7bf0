#pragma once
#include "engine/platform/InputTape.h"

#include <string>
#include <vector>

// What a recording is checked against, so a replay either gives the recorded run or says
// why it cannot: the game's version, the fingerprint of the level files and the bicycle's
// tuning, the level the run started at and the screen it had.
struct TapeStamp {
    std::string game;
    std::string files;
    int level = 0; // 0: the menu
    eng::InputTape::Screen screen = eng::InputTape::Screen::None;

    // This game, these files, starting at `level` on `screen`.
    static TapeStamp Now(int level, eng::InputTape::Screen screen);
    void WriteOn(eng::InputTape& tape) const;
};

// The fingerprint of every regular file in the level folder (by name) and of the tuning
// file: 16 hex digits that change when any byte or name does.
std::string GameFilesFingerprint(const std::string& level_folder, const std::string& tuning_file);

// Why `tape` cannot be replayed by this game over these files, or empty when it can. What
// the tape does not say (a tape written by hand) is not checked.
std::string WhyTapeDoesNotFit(const eng::InputTape& tape, const TapeStamp& now);

// Follows a replay frame by frame against the lines the recorded run printed, and notes
// where the two first part.
class ReplayJudge {
public:
    explicit ReplayJudge(const eng::InputTape& tape) : tape_(&tape) {}

    // A checkpoint, lap or result line the replay printed during the current frame.
    void heard(const std::string& line) { heard_.push_back(line); }
    // Ends frame `frame` (from 0): what was printed must be what the tape holds for it.
    // Returns false once the replay has diverged.
    bool frame_done(int frame, double game_seconds);
    // Call when the replay stopped after `frames` frames; a replay that stopped before the
    // tape's end on its own (not by --frames) diverged too.
    void stopped(int frames, bool cut_by_frames_flag);
    bool diverged() const { return !divergence_.empty(); }
    // "the replay parted from the tape at frame 812 (13.53 s): ..."
    const std::string& divergence() const { return divergence_; }

private:
    const eng::InputTape* tape_; // not owned; outlives the judge
    std::vector<std::string> heard_;
    std::string divergence_;
};
