/*
 * Turns a recorded run into lines of text and back. format() and parse() are two halves of one
 * format, so a change to one needs its match in the other. parse() takes a line at a time, splits
 * off its first word and sends the rest to read_header() or read_report(), handling frame, result
 * and end lines itself; reports and results attach to the latest frame. The helpers return a
 * complaint, empty when all is well, and the first complaint ends the reading with its line number
 * in front.
 */
#include "engine/platform/InputTape.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace eng {
namespace {

// The first line must equal this text exactly, so the number at its end is what keeps tapes of a
// different format from being read as this one.
constexpr std::string_view kHeader = "rooftop-bmx input 2";
constexpr std::string_view kOlderHeader = "rooftop-bmx input 1";

// In the order of InputTape::Screen: format() indexes this list with the enum, and read_header()
// turns a position back into it. Reordering either one alone would swap screens without an error.
constexpr std::array<std::string_view, 4> kScreenNames = {"unknown", "none", "windowed",
                                                          "fullscreen"};

// The cast matters where char is signed: the bytes of UTF-8 text beyond ASCII would be negative
// there and fail the test. With it, names in other scripts pass, while control characters and DEL
// do not.
bool printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f; });
}

// A header value or a result line: printable, not empty, not longer than a line.
bool plain_text(std::string_view text) {
    return !text.empty() && text.size() <= InputTape::max_line_text && printable(text);
}

// An exact replay needs the same float back, whatever the locale. A frame of 1/60 s is written as
// 0.016666668, and read_float() returns the identical value.
std::string number(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v); // shortest exact form
    return ec == std::errc{} ? std::string(buf, end) : "0";
}

// The whole text must be the number, so "1x" and an empty word fail. from_chars also accepts "inf"
// and "nan", hence the isfinite test. `out` may hold a refused value after a failure, so callers
// must look at the result first.
bool read_float(std::string_view s, float low, float high, float& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out) && out >= low &&
           out <= high;
}

// As read_float(), for whole numbers with both bounds included. A number too large for long long
// fails through `ec` instead of wrapping round.
bool read_int(std::string_view s, long long low, long long high, long long& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && out >= low && out <= high;
}

// Splits off the first blank-separated word.
std::string_view word(std::string_view& rest) {
    const std::size_t space = rest.find(' ');
    const std::string_view w = rest.substr(0, space);
    // Exactly one blank is removed, so the remainder keeps its own: from "Button HUD/Go Now" the
    // path "HUD/Go Now" survives whole. Two blanks in a row make the next word empty, which the
    // number readers refuse.
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    return w;
}

// Reads one report line into ; returns the complaint, empty when it was fine.
std::string read_report(std::string_view verb, std::string_view rest, InputTape::Report& r) {
    using Kind = InputTape::Kind;
    if (verb == "key+" || verb == "key-") {
        r.kind = verb == "key+" ? Kind::KeyDown : Kind::KeyUp;
        r.key = key_from_name(rest);
        // Quotes at most 32 characters of the file, so a very long line cannot swell the message.
        return r.key == Key::Unknown ? "unknown key \"" + std::string(rest.substr(0, 32)) + "\""
                                     : "";
    }
    if (verb == "button+" || verb == "button-") {
        r.kind = verb == "button+" ? Kind::ButtonDown : Kind::ButtonUp;
        r.button = pad_button_from_name(rest);
        if (r.button == PadButton::LeftTrigger || r.button == PadButton::RightTrigger) {
            // They follow the axes lines; a line of their own would fight them.
            return "a trigger's button comes from the axes lines, not a line of its own";
        }
        return r.button == PadButton::Unknown
                   ? "unknown controller button \"" + std::string(rest.substr(0, 32)) + "\""
                   : "";
    }
    if (verb == "press") {
        r.kind = Kind::Press;
        const std::string_view type = word(rest);
        if (type != "Button" && type != "Toggle") {
            return "press needs Button or Toggle and an object path";
        }
        r.toggle = type == "Toggle";
        r.widget = std::string(rest);
        if (r.widget.empty()) {
            return "press needs an object path";
        }
        // Control characters name no object anyone made, and a carriage return at the end
        // would not survive the next read.
        return printable(r.widget) ? "" : "press needs an object path of printable characters";
    }
    if (verb == "release" || verb == "cancel") {
        r.kind = verb == "release" ? Kind::Release : Kind::Cancel;
        // Trailing text is refused instead of ignored, so a mistyped line in a tape written by
        // hand does not pass unnoticed.
        return rest.empty() ? "" : std::string(verb) + " takes nothing after it";
    }
    if (verb == "axes") {
        r.kind = Kind::Axes;
        // Each call shortens `rest`, so the order counts. Declarators in one declaration are
        // evaluated from left to right; as arguments of a single function call they would have no
        // fixed order.
        const std::string_view a = word(rest), b = word(rest), c = word(rest);
        // The final check on `rest` refuses a fourth value.
        const bool ok = read_float(a, -1.0f, 1.0f, r.steer) &&
                        read_float(b, 0.0f, 1.0f, r.throttle) &&
                        read_float(c, 0.0f, 1.0f, r.brake) && rest.empty();
        return ok ? "" : "axes needs steer -1..1, throttle 0..1 and brake 0..1";
    }
    if (verb == "drag") {
        r.kind = Kind::Drag;
        const std::string_view a = word(rest), b = word(rest);
        // The same limit InputReporter::drag() clamps to, so a recorded drag always passes here.
        constexpr float m = InputTape::max_drag_offset;
        const bool ok = read_float(a, -m, m, r.x) && read_float(b, -m, m, r.y) && rest.empty();
        return ok ? "" : "drag needs two offsets from -100000 to 100000";
    }
    if (verb == "pads" || verb == "focus" || verb == "fullscreen") {
        r.kind = verb == "pads" ? Kind::Pads : verb == "focus" ? Kind::Focus : Kind::Fullscreen;
        long long n = 0;
        // One range check serves three verbs: up to 16 for pads, 0 or 1 for the two switches. It
        // also makes the narrowing to int below lossless.
        if (!read_int(rest, 0, verb == "pads" ? 16 : 1, n)) {
            return verb == "pads" ? "pads needs a count from 0 to 16"
                                  : std::string(verb) + " needs 0 or 1";
        }
        r.count = static_cast<int>(n);
        return "";
    }
    return "unknown report \"" + std::string(verb.substr(0, 32)) + "\"";
}

} // namespace

// Writes text that parse() accepts, provided the fields are within its limits: nothing is checked
// here. The game, files and result texts must already be single printable lines of 1 to 200 bytes,
// or the finished tape is refused on reading.
std::string InputTape::format() const {
    std::string out = std::string(kHeader) + "\nseed " + std::to_string(seed) + "\n";
    if (!game.empty()) {
        out += "game " + game + "\n";
    }
    if (!files.empty()) {
        out += "files " + files + "\n";
    }
    if (level) {
        // Level 0 stands for the menu and is written as a word, because the reader takes numbers
        // only from 1 up.
        out += "level " + (*level == 0 ? std::string("menu") : std::to_string(*level)) + "\n";
    }
    // Unknown means not said, so the line is left out; the reader does not accept "unknown" as a
    // value.
    if (screen != Screen::Unknown) {
        out += "screen " + std::string(kScreenNames[static_cast<std::size_t>(screen)]) + "\n";
    }
    for (const Frame& f : frames) {
        out += "frame " + number(f.seconds) + "\n";
        for (const Report& r : f.reports) {
            // Each Kind has its case and there is no default, so a compiler that warns about
            // unhandled enumerators points here when a Kind is added. read_report() needs the
            // matching verb.
            switch (r.kind) {
            case Kind::KeyDown:
                out += "key+ " + std::string(key_name(r.key));
                break;
            case Kind::KeyUp:
                out += "key- " + std::string(key_name(r.key));
                break;
            case Kind::ButtonDown:
                out += "button+ " + std::string(pad_button_name(r.button));
                break;
            case Kind::ButtonUp:
                out += "button- " + std::string(pad_button_name(r.button));
                break;
            case Kind::Press:
                out += std::string("press ") + (r.toggle ? "Toggle " : "Button ") + r.widget;
                break;
            case Kind::Release:
                out += "release";
                break;
            case Kind::Cancel:
                out += "cancel";
                break;
            case Kind::Axes:
                out += "axes " + number(r.steer) + " " + number(r.throttle) + " " + number(r.brake);
                break;
            case Kind::Pads:
                out += "pads " + std::to_string(r.count);
                break;
            case Kind::Focus:
                out += "focus " + std::to_string(r.count);
                break;
            case Kind::Fullscreen:
                out += "fullscreen " + std::to_string(r.count);
                break;
            case Kind::Drag:
                out += "drag " + number(r.x) + " " + number(r.y);
                break;
            }
            out += "\n";
        }
        // Results follow the reports of their frame. parse() keeps the two in separate lists, so
        // their order relative to each other is not preserved.
        for (const std::string& line : f.results) {
            out += "result " + line + "\n";
        }
    }
    // The count lets the reader notice a lost frame even when the last line arrived.
    return out + "end " + std::to_string(frames.size()) + "\n";
}

namespace {

// One line before the first frame (seed, game, files, level, screen) into `tape`; returns
// the complaint, empty when fine. `seen` holds the words met so far: each comes once.
std::string read_header(std::string_view verb, std::string_view rest, InputTape& tape,
                        std::vector<std::string_view>& seen) {
    if (std::find(seen.begin(), seen.end(), verb) != seen.end()) {
        return std::string(verb) + " comes once, before the frames";
    }
    // The views in `seen` point into the text given to parse(), which stays alive for the whole
    // reading. A word is noted before its value is checked, which does no harm because a bad value
    // ends the reading anyway.
    seen.push_back(verb);
    if (verb == "seed") {
        long long s = 0;
        // The upper bound is the largest 32-bit value, so the cast below loses nothing.
        if (!read_int(rest, 0, 0xFFFFFFFFll, s)) {
            return "seed comes once, before the frames, as a number from 0 to 4294967295";
        }
        tape.seed = static_cast<std::uint32_t>(s);
    } else if (verb == "game" || verb == "files") {
        if (!plain_text(rest)) {
            return std::string(verb) + " needs a short line of printable text";
        }
        (verb == "game" ? tape.game : tape.files) = std::string(rest);
    } else if (verb == "level") {
        long long n = 0;
        // "menu" is the only way to get level 0; "level 0" is refused.
        if (rest == "menu") {
            tape.level = 0;
        } else if (read_int(rest, 1, 1000, n)) {
            tape.level = static_cast<int>(n);
        } else {
            return "level needs menu or a level number from 1 to 1000";
        }
    } else {
        // Only "screen" is left at this point, as is_header() admits no other word. The search
        // starts at index 1 to pass over "unknown"; "windowed" is found at index 2, which is
        // Screen::Windowed.
        const auto* name = std::find(kScreenNames.begin() + 1, kScreenNames.end(), rest);
        if (name == kScreenNames.end()) {
            return "screen needs none, windowed or fullscreen";
        }
        tape.screen = static_cast<InputTape::Screen>(name - kScreenNames.begin());
    }
    return {};
}

// Must name the same words read_header() handles. A word added only here would fall through to its
// last branch and be read as a screen.
bool is_header(std::string_view verb) {
    return verb == "seed" || verb == "game" || verb == "files" || verb == "level" ||
           verb == "screen";
}

} // namespace

InputTape::Parsed InputTape::parse(std::string_view text) {
    Parsed p;
    // Checked before any line is read, so an oversized file costs no parsing and no memory for
    // frames.
    if (text.size() > max_file_bytes) {
        p.error = "the file is larger than " + std::to_string(max_file_bytes) + " bytes";
        return p;
    }
    int line_no = 0;
    bool ended = false;
    std::vector<std::string_view> seen;
    // Returns a copy of `p` with `ok` still false. The tape in it holds what was read before the
    // bad line, so callers must test `ok` before treating it as a whole run.
    const auto fail = [&](const std::string& problem) {
        p.error = "line " + std::to_string(line_no) + ": " + problem;
        return p;
    };
    while (!text.empty()) {
        ++line_no;
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // Text after the last newline counts as a line only if there is some, so a file ending in
        // a newline gets no extra empty one.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        // Lets a tape saved with Windows line endings read the same.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line_no == 1) {
            if (line == kOlderHeader) {
                return fail("recorded by an older version of the game, whose tapes say too "
                            "little to be checked; record it again");
            }
            if (line != kHeader) {
                return fail("not an input recording of this game (expected \"" +
                            std::string(kHeader) + "\")");
            }
            continue;
        }
        // Comes before the test for the end line, so blank lines are allowed after it, but not in
        // place of the first line.
        if (line.empty()) {
            continue;
        }
        if (ended) {
            return fail("nothing may follow the end line");
        }
        std::string_view rest = line;
        const std::string_view verb = word(rest);
        if (is_header(verb)) {
            std::string problem =
                p.tape.frames.empty() ? read_header(verb, rest, p.tape, seen) : "";
            // Once a frame exists, read_header() is not called, so a late header line cannot alter
            // the tape's header.
            if (!p.tape.frames.empty()) {
                problem = verb == "seed"
                              ? "seed comes once, before the frames, as a number from 0 to "
                                "4294967295"
                              : std::string(verb) + " comes once, before the frames";
            }
            if (!problem.empty()) {
                return fail(problem);
            }
        } else if (verb == "frame") {
            Frame f;
            if (!read_float(rest, 0.0f, max_frame_seconds, f.seconds)) {
                return fail("frame needs its length in seconds, 0 to 10");
            }
            p.tape.frames.push_back(std::move(f));
        } else if (verb == "result") {
            if (p.tape.frames.empty() || !plain_text(rest)) {
                return fail("result needs a frame before it and a short line of printable text");
            }
            p.tape.frames.back().results.emplace_back(rest);
        } else if (verb == "end") {
            long long n = 0;
            // Catches lines lost or added in the middle: "end 1800" after 1799 frames fails. The
            // bounds keep the value from being negative before the cast to an unsigned size.
            if (!read_int(rest, 0, 0x7FFFFFFFll, n) ||
                static_cast<std::size_t>(n) != p.tape.frames.size()) {
                return fail("the end line says " + std::string(rest.substr(0, 16)) +
                            " frames, the tape holds " + std::to_string(p.tape.frames.size()));
            }
            ended = true;
        } else {
            Report r;
            // Read before the check for a frame, so an unknown word near the top is reported as
            // unknown, not as a report in the wrong place.
            std::string problem = read_report(verb, rest, r);
            if (problem.empty() && p.tape.frames.empty()) {
                problem = "a report before the first frame line";
            }
            if (!problem.empty()) {
                return fail(problem);
            }
            p.tape.frames.back().reports.push_back(std::move(r));
        }
    }
    // There is no line to name here, so the message is set without fail() and its line number.
    if (line_no == 0) {
        p.error = "the file is empty";
        return p;
    }
    if (!ended) {
        // Set before fail(), which copies `p` as it returns. A file holding nothing but the first
        // line ends here too.
        p.cut_short = true;
        return fail("the tape stops without its end line: it was cut short");
    }
    p.ok = true;
    return p;
}

} // namespace eng
