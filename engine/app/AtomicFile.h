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

    explicit operator bool() const { return ok; }
};

// Replaces the file at `path` with `bytes` so that a reader sees either the old contents
// or the new ones, never a mix: the bytes go to a temporary file in the same folder, are
// flushed to the disk, and the temporary is then renamed over `path` (and the folder is
// synced so the rename itself lasts). On any failure the previous file is left untouched
// and the temporary is removed.
//
// With `keep_previous_as`, whatever stands at `path` (a file, a folder, a link; it need not
// be readable) is moved there once the new bytes are safely in the temporary and before
// the rename, replacing an older file or empty folder of that name. If it cannot be
// moved, nothing is written and it stays where it was.
WriteResult write_file_atomically(const std::filesystem::path& path,
                                  std::span<const std::uint8_t> bytes,
                                  const std::filesystem::path& keep_previous_as = {});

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

// Reads every byte of the file at `path`. A missing file, one without read permission, a
// folder or a read error is a failure whose reason names the path and the cause.
ReadResult read_whole_file(const std::filesystem::path& path);

} // namespace eng
