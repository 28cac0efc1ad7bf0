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

    explicit operator bool() const { return ok; }
};

// Replaces the file at `path` with `bytes` so that a reader sees either the old contents
// or the new ones, never a mix: the bytes go to a temporary file in the same folder, are
// flushed to the disk, and the temporary is then renamed over `path` (and the folder is
// synced so the rename itself lasts). On any failure the previous file is left untouched
// and the temporary is removed.
WriteResult write_file_atomically(const std::filesystem::path& path,
                                  std::span<const std::uint8_t> bytes);

// The whole of a file read at once: the bytes, or a one-line reason.
struct ReadResult {
    bool ok = true;
    std::vector<std::uint8_t> bytes;
    std::string error; // empty when ok

    explicit operator bool() const { return ok; }
};

// Reads every byte of the file at `path`. A missing file, a folder or a read error is a
// failure whose reason names the path and the cause.
ReadResult read_whole_file(const std::filesystem::path& path);

} // namespace eng
