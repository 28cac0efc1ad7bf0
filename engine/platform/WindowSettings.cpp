/*
 * Reads, checks and writes the window settings as `key = value` text. load() reads the file and
 * hands it to parse(), which splits it into lines and passes each pair to apply(); complaints are
 * collected and logged, and do not stop the reading. save() goes the other way: it reads the
 * present file again, lets merge_into() replace the known values in that text, and writes the
 * result atomically. The key names appear in apply(), format() and values_of(), so a new setting
 * has to be added to all three.
 */
#include "engine/platform/WindowSettings.h"

#include "engine/app/AtomicFile.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <span>
#include <utility>

namespace eng {
namespace {

std::string_view trim(std::string_view s) {
    // Counting '\r' as space lets files with Windows line endings parse, since lines are split at
    // '\n' alone.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && space(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Accepts the text only if all of it is one number within low..high. "12px" fails because
// from_chars stops before the end, and empty or overflowing text fails with an error code. On
// failure `out` is untouched, which is how a setting keeps its earlier value.
bool parse_int(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

bool parse_bool(std::string_view text, bool& out) {
    if (text == "true") {
        out = true;
    } else if (text == "false") {
        out = false;
    } else {
        return false;
    }
    return true;
}

// Applies one `key = value`; returns the complaint, or empty when it was fine.
std::string apply(WindowSettings& s, std::string_view key, std::string_view value) {
    const std::string k(key);
    if (key == "width" || key == "height") {
        const int low = key == "width" ? WindowSettings::min_width : WindowSettings::min_height;
        // Bound to the member itself, so a successful parse_int() stores straight into the
        // settings.
        int& field = key == "width" ? s.width : s.height;
        if (!parse_int(value, low, WindowSettings::max_side, field)) {
            return k + " must be a whole number from " + std::to_string(low) + " to " +
                   std::to_string(WindowSettings::max_side);
        }
    } else if (key == "fullscreen" || key == "vsync") {
        if (!parse_bool(value, key == "fullscreen" ? s.fullscreen : s.vsync)) {
            return k + " must be true or false";
        }
    } else if (key == "msaa") {
        int samples = 0;
        // A power of two shares no bits with the number below it: 4 & 3 is 0, while 6 & 5 is 4 and
        // is refused. 0 passes this test as wanted, but so does 1, which needs its own check.
        if (!parse_int(value, 0, 8, samples) || (samples & (samples - 1)) != 0 || samples == 1) {
            return "msaa must be 0, 2, 4 or 8";
        }
        s.msaa = samples;
    } else {
        // The key is cut to 40 characters to keep a garbled line from flooding the log.
        return "unknown setting \"" + k.substr(0, 40) + "\" skipped";
    }
    return {};
}

} // namespace

// Never fails as a whole: the result holds usable settings whatever the text, with the complaints
// beside them. If a key is repeated, the last valid value counts.
WindowSettings::Parsed WindowSettings::parse(std::string_view text) {
    Parsed out;
    if (text.size() > max_file_bytes) {
        out.problems.push_back("file is longer than " + std::to_string(max_file_bytes) +
                               " bytes; defaults used");
        return out;
    }
    int number = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++number;
        const std::size_t eol = text.find('\n');
        // For a last line without '\n', eol is npos and substr takes all that is left; the next
        // statement then empties `text`, which ends the loop.
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        // The comment is cut off before '=' is looked for, so an '=' inside a comment is not taken
        // for a setting.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        line = trim(line);
        if (line.empty()) {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            out.problems.push_back(where + "expected key = value");
            continue;
        }
        if (std::string problem =
                apply(out.settings, trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
            !problem.empty()) {
            out.problems.push_back(where + problem);
        }
    }
    return out;
}

std::string WindowSettings::format() const {
    return "# Rooftop BMX window; written by the game when the window changes\n"
           "width = " +
           std::to_string(width) + "\nheight = " + std::to_string(height) +
           "\nfullscreen = " + (fullscreen ? "true" : "false") +
           "\nvsync = " + (vsync ? "true" : "false") + "\nmsaa = " + std::to_string(msaa) + "\n";
}

namespace {

// The known keys and their values as the file spells them.
std::vector<std::pair<std::string_view, std::string>> values_of(const WindowSettings& s) {
    const auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    return {{"width", std::to_string(s.width)},
            {"height", std::to_string(s.height)},
            {"fullscreen", flag(s.fullscreen)},
            {"vsync", flag(s.vsync)},
            {"msaa", std::to_string(s.msaa)}};
}

} // namespace

std::string WindowSettings::merge_into(std::string_view text) const {
    if (text.empty()) {
        return format();
    }
    const auto values = values_of(*this);
    // Marks the keys found in the text; the ones still unmarked after the loop are appended.
    std::vector<bool> written(values.size(), false);
    std::string out;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // Remembers whether the line had its '\n', so that a last line without one is copied back
        // without one.
        const bool ended = eol != std::string_view::npos;
        text = ended ? text.substr(eol + 1) : std::string_view{};
        const std::size_t hash = line.find('#');
        const std::string_view body = line.substr(0, hash);
        const std::size_t eq = body.find('=');
        const std::string_view key = eq == std::string_view::npos ? "" : trim(body.substr(0, eq));
        // values.size() stands for "no known key" and stays when the key is empty or matches
        // nothing.
        std::size_t known = values.size();
        for (std::size_t i = 0; i < values.size() && !key.empty(); ++i) {
            known = values[i].first == key ? i : known;
        }
        if (known == values.size()) {
            out += line; // a comment, a blank, an unknown key or a bad line: the player's
        } else {
            // Keeps the line up to its '=' as typed, then writes the value and the old comment.
            // With width 1280, "width = 800 # mine" becomes "width = 1280  # mine". The two spaces
            // replace the old gap, so repeated saves do not widen it.
            out += std::string(body.substr(0, eq + 1)) + " " + values[known].second;
            if (hash != std::string_view::npos) {
                out += "  " + std::string(line.substr(hash));
            }
            written[known] = true;
        }
        if (ended) {
            out += '\n';
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!written[i]) {
            // Without this, an added key would be glued to an unended last line.
            if (!out.empty() && out.back() != '\n') {
                out += '\n';
            }
            out += std::string(values[i].first) + " = " + values[i].second + "\n";
        }
    }
    return out;
}

WindowSettings WindowSettings::load(const std::string& data_folder, Log& log) {
    const std::string path = data_folder + file_name;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return {};
    }
    const ReadResult read = read_whole_file(path, max_file_bytes);
    if (!read) {
        log.warning("window settings not read, defaults used: " + read.error);
        return {};
    }
    // This view borrows read.bytes, so `read` must outlive the parse() call. The parsed result
    // owns its strings and does not depend on it.
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()),
                                read.bytes.size());
    Parsed parsed = parse(text);
    for (const std::string& problem : parsed.problems) {
        log.warning(path + ", " + problem);
    }
    return parsed.settings;
}

bool WindowSettings::save(const std::string& data_folder, Log& log) const {
    const std::string path = data_folder + file_name;
    // Checked before anything is read or written, so a refused path is left as it is.
    if (const std::string refused = why_not_writable_here(path); !refused.empty()) {
        log.warning("window settings not saved: " + refused);
        return false;
    }
    std::error_code ec;
    std::string old_text;
    if (std::filesystem::exists(path, ec)) {
        const ReadResult read = read_whole_file(path, max_file_bytes);
        if (!read) {
            // Not ours to write over: the player's file stays as it is.
            log.warning("window settings not saved: " + read.error);
            return false;
        }
        // Copied because `read` ends with this block. With no file there, old_text stays empty and
        // merge_into() returns the full default layout from format().
        old_text.assign(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    }
    const std::string text = merge_into(old_text);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    const WriteResult written = write_file_atomically(path, bytes);
    if (!written) {
        log.warning("window settings not saved: " + written.error);
    }
    return written.ok;
}

} // namespace eng
