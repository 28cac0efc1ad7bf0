#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log;

// The window as the player left it, kept in a small text file of the data folder
// ("window.cfg"), one `key = value` per line, '#' starting a comment:
//
//   width = 1280        # window size in screen units, 320..16384 x 240..16384
//   height = 720
//   fullscreen = false  # desktop fullscreen (F11)
//   vsync = true        # wait for the display; adaptive where the driver offers it
//   msaa = 0            # multisample count: 0, 2, 4 or 8
//
// The file is the player's to edit: a bad line is reported (with its number) and leaves
// that value at its default, unknown keys are reported and skipped, and the rest of the
// file still counts. Saving keeps the player's text: only the values of the known keys
// change, comments, blank lines and unknown keys stay, and a missing key is added at the
// end.
struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int msaa = 0;

    static constexpr int min_width = 320, min_height = 240, max_side = 16384;
    // Longer files are not read: nobody writes that much by hand.
    static constexpr std::size_t max_file_bytes = 64 * 1024;
    static constexpr const char* file_name = "/window.cfg";

    struct Parsed;
    static Parsed parse(std::string_view text);
    std::string format() const;
    // `text` (a window.cfg as the player left it) with these settings' values in place of
    // its own, everything else kept; the whole file (format()) when `text` is empty.
    std::string merge_into(std::string_view text) const;

    // Reads the file in `data_folder`; a missing file gives the defaults quietly, any
    // other problem is logged (one line each) and the defaults fill the gaps.
    static WindowSettings load(const std::string& data_folder, Log& log);
    // Writes it atomically, merged into the file that is there (merge_into); a failure is
    // logged and returns false. Something other than a regular file at the path is never
    // replaced. Call it only when the settings changed: an unchanged window leaves the
    // file alone.
    bool save(const std::string& data_folder, Log& log) const;

    bool operator==(const WindowSettings&) const = default;
};

struct WindowSettings::Parsed {
    WindowSettings settings;
    std::vector<std::string> problems; // "line 3: width must be a whole number ..."
};

} // namespace eng
