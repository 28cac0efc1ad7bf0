#pragma once
#include "engine/input/Key.h"
#include "engine/input/KeyNames.h"
#include "engine/input/PadButton.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Every input of a run, frame by frame: what the backends reported before each frame,
// and how long the frame was, with what the run was recorded against and what came of
// it. Played back into a fresh world with the same seed, the same level files and tuning,
// it gives the same run, windowed or headless. Stored as text, one report a line:
//
//   rooftop-bmx input 2          first line: the format and its version
//   seed 7                       the run's --seed
//   game 0.1.0                   the game's version that recorded it
//   files 0123456789abcdef       fingerprint of the level files and the bicycle tuning
//   level 2                      the --level it started at ("menu": the menu)
//   screen windowed              none (no window), windowed or fullscreen at the start
//   frame 0.016666668            a frame of that many seconds; the reports on the
//   key+ W                       lines after it were made just before it ran
//   key- Escape
//   button+ Start                a controller button went down (button-: up); the
//                                triggers' buttons come from the axes lines instead
//   press Button HUD/GoButton    a finger down on the widget at that object path
//   drag 12.5 -40                where the finger holding the widget is: from its centre,
//                                in its reference pixels, x right and y up
//   release                      the finger lifted (cancel: slid off)
//   axes -0.5 1 0                controller steer, throttle, brake
//   pads 1                       controllers connected
//   focus 0                      window focus lost (1: back)
//   fullscreen 1                 the window went full screen (0: back), by F11 or a request
//   result level 1: won in ...   a line the run printed at the end of the frame above
//   end 1800                     the last line: how many frames the tape holds
//
// The lines before the first frame come once each, and only `seed` is needed; a tape
// written by hand may leave the others out (nothing is then checked against them, and a
// tape without `files` is not held to result lines either). A
// tape without its end line was cut short. A file the player may hand over: reading
// checks every line and stops at the first bad one, naming it.
struct InputTape {
    enum class Kind : std::uint8_t {
        KeyDown,
        KeyUp,
        Press,
        Release,
        Cancel,
        Axes,
        Pads,
        Focus,
        Drag,
        Fullscreen,
        ButtonDown,
        ButtonUp
    };
    struct Report {
        Kind kind = Kind::KeyDown;
        Key key = Key::Unknown;
        PadButton button = PadButton::Unknown; // ButtonDown, ButtonUp
        bool toggle = false;                   // Press: a Toggle rather than a Button
        std::string widget;                    // Press: object names from the root, '/' between
        float steer = 0.0f, throttle = 0.0f, brake = 0.0f;
        float x = 0.0f, y = 0.0f; // Drag
        int count = 0;            // Pads; Focus: 1 focused, 0 not; Fullscreen: 1 on, 0 off
        bool operator==(const Report&) const = default;
    };
    struct Frame {
        float seconds = 0.0f;
        std::vector<Report> reports;
        std::vector<std::string> results; // lines the run printed after this frame
        bool operator==(const Frame&) const = default;
    };
    // Whether the recording had a window, and whether it filled the screen at the start.
    enum class Screen : std::uint8_t { Unknown, None, Windowed, Fullscreen };

    std::uint32_t seed = 1;
    std::string game;         // version of the game; empty: not said
    std::string files;        // fingerprint of the level files and tuning; empty: not said
    std::optional<int> level; // the --level it started at; 0: the menu; empty: not said
    Screen screen = Screen::Unknown;
    std::vector<Frame> frames;

    static constexpr std::size_t max_file_bytes = 64u * 1024 * 1024;
    static constexpr float max_frame_seconds = 10.0f;
    // Longest header value or result line: what a run prints is short.
    static constexpr std::size_t max_line_text = 200;
    // Further from a widget than any screen is wide: a drag beyond it is not a finger.
    static constexpr float max_drag_offset = 100000.0f;

    std::string format() const;
    struct Parsed;
    static Parsed parse(std::string_view text);

    bool operator==(const InputTape&) const = default;
};

struct InputTape::Parsed {
    bool ok = false;
    InputTape tape;
    std::string error;      // "line 12: ..." when not ok
    bool cut_short = false; // every line was good, but the end line never came
};

} // namespace eng
