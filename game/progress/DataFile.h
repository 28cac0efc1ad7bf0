#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class World;
namespace nrbf {
class Graph;
}
} // namespace eng

// The file side shared by the two stores: where a data file lives, reading its bytes, and
// writing it so that nothing the player had is destroyed. Writes go through a temporary
// file renamed over the old one, so a failed save never leaves a half-written file behind;
// a file the store could not use is moved aside before anything is written over it.
class DataFile {
public:
    // `what` names the file in the log ("Save record"); `fileName` carries its own leading
    // slash ("/GameState.Gd"); `told` names what the player loses when a save fails
    // ("Progress"), in the notice they are shown ("Progress not saved: disk full").
    DataFile(std::string what, std::string fileName, std::string told);

    // Longest file a store reads: a save record is a few kilobytes.
    static constexpr std::size_t MaxFileBytes = 16u * 1024 * 1024;

    // The persistent data folder followed directly by the file name. Throws when the world
    // has no application service to name the folder.
    std::string Path(eng::World& world) const;
    // Where an unusable file is kept: the path followed by ".damaged".
    static std::string DamagedPath(const std::string& path);

    // A store's load. First the start below; then, with no file, `fresh` makes the store's
    // value. Otherwise the file is read (`onRead`, when given, hears its path once the
    // bytes are in), its object graph goes to `use`, which makes the store's value of it
    // or throws when it cannot be used, and bytes after the end of the graph are logged.
    // Whatever throws on the way, `fresh` included, marks the file unusable (see below)
    // and `repair` makes the value instead.
    void Load(eng::World& world, const std::function<void()>& fresh,
              const std::function<void(const eng::nrbf::Graph&)>& use,
              const std::function<void()>& repair,
              const std::function<void(const std::string&)>& onRead = {});

    // Replaces the file with what `encode` gives. Any failure (no data folder, encoding,
    // keeping an unusable file, writing) returns false, leaving the previous file as it
    // was, and is told to the player (eng::tell_player: standard error and a notice on
    // the page, whatever the log's switch), as is an unusable file moved aside.
    bool Save(eng::World& world, const std::function<std::vector<std::uint8_t>()>& encode);

private:
    // For the start of a load: forgets an unusable file marked by an earlier load, and
    // removes the temporary files that a save interrupted by a crash or a kill left beside
    // the file (logged), and nothing else. Returns the file's path; throws like Path.
    std::string StartLoad(eng::World& world);
    // The whole file; throws std::runtime_error with the reason when it cannot be read.
    static std::vector<std::uint8_t> Read(const std::string& path);
    // Logs the bytes after the end of the stream that a load read past (none: no line).
    void NoteTrailingBytes(eng::World& world, const std::string& path, std::size_t count) const;
    // The file at the path could not be used, for `reason`. Until a save has moved it
    // aside (to DamagedPath), no save writes over it: each save first tries to move it,
    // and a save that cannot is refused and logged, the file left where it was.
    void MarkUnreadable(std::string reason);

    bool Write(eng::World& world, const std::string& path, const std::vector<std::uint8_t>& bytes);
    // "Progress not saved: disk full", with the details on standard error.
    void TellNotSaved(eng::World& world, const std::string& cause, const std::string& detail) const;

    std::string what_;
    std::string told_;
    std::string fileName_;
    std::optional<std::string> unreadable_; // why the file at the path could not be used
};
