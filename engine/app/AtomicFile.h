#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace eng {

// The outcome of a file write: ok, or a one-line reason that names the step that failed.
struct WriteResult {
    bool ok = true;
    std::string error; // empty when ok
    // Something stood at the path and was moved to `keep_previous_as` (see below).
    bool kept_previous = false;
    int cause = 0; // the errno of the step that failed; 0 when ok or not from the system

    explicit operator bool() const { return ok; }
};

// Replaces the file at `path` with `bytes` so that a reader sees either the old contents
// or the new ones, never a mix: the bytes go to a temporary file in the same folder, are
// flushed to the disk, and the temporary is then renamed over `path` (and the folder is
// synced so the rename itself lasts). On any failure the previous file is left untouched
// and the temporary is removed. Something other than a regular file at `path` (a device,
// a FIFO, a folder, a symbolic link, which the rename would replace) is refused, unless
// it is to be kept aside (below).
//
// With `keep_previous_as`, whatever stands at `path` (a file, a folder, a link; it need not
// be readable) is moved there once the new bytes are safely in the temporary and before
// the rename, replacing an older file or empty folder of that name. If it cannot be
// moved, nothing is written and it stays where it was.
WriteResult write_file_atomically(const std::filesystem::path& path,
                                  std::span<const std::uint8_t> bytes,
                                  const std::filesystem::path& keep_previous_as = {});

// What a failed write's cause means to a player: "disk full", "the folder is read-only",
// "no permission to write there", else the system's own words.
std::string cause_in_words(int cause);

// Whether a file could be saved at `path` now: creates and removes a temporary beside it,
// as write_file_atomically would (a full disk that still has room for an empty file is
// found out only by the save itself). Used at start, so a folder that cannot keep
// anything is said before any progress is made.
WriteResult probe_write(const std::filesystem::path& path);

// Moves whatever stands at `from` to `to` in the same file system, replacing an older file
// or empty folder at `to` (a folder that holds anything is never removed). Moving needs
// no read access to `from`.
WriteResult move_aside(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the temporary files that write_file_atomically leaves beside `path` when the
// process ends between writing one and renaming it (a crash, a kill). Only regular files
// named like its temporaries ("<name>.tmp" and digits) are touched; returns how many
// went. Call it when nothing is saving to `path`.
std::size_t remove_stray_temporaries(const std::filesystem::path& path);

// The whole of a file read at once: the bytes, or a one-line reason.
struct ReadResult {
    bool ok = true;
    std::vector<std::uint8_t> bytes;
    std::string error; // empty when ok

    explicit operator bool() const { return ok; }
};

// Files the game reads from outside are small; nothing it reads is larger than this.
constexpr std::size_t default_max_read_bytes = 64u * 1024 * 1024;

// Reads every byte of the regular file at `path`, when it holds at most `max_bytes`. The
// size is checked before anything is read, and the reading stops one byte past the limit
// (a file that grows meanwhile). A path that names something other than a regular file
// (a FIFO, a device, a folder, a socket) is refused without blocking: it is opened
// non-blocking and never read. A missing file, one without read permission, a larger one
// or a read error is a failure whose reason names the path and the cause.
ReadResult read_whole_file(const std::filesystem::path& path,
                           std::size_t max_bytes = default_max_read_bytes);

// What a file mode names, for a reason line: "a folder", "a FIFO", "a device", "a socket",
// "a symbolic link", "a file".
std::string file_kind(unsigned mode);

// Why the game must not write a file of its own at `path`, or empty when it may: something
// other than a regular file stands there (a FIFO, a device, a folder, a symbolic link,
// which a rename would replace), or its folder does not exist. Checked before a run, so
// a bad output path stops it at once instead of after the play.
std::string why_not_writable_here(const std::filesystem::path& path);

} // namespace eng
