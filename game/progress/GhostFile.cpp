/*
 * Maps a level number to its ghost's path in the data folder, and reads, measures or writes the
 * file there. Load, Seconds and Save each take their path from Path, where an empty string means
 * the world has no application system and so no folder. Both reads look at the file's type before
 * they open it, and leave it to GhostRun to judge the bytes.
 */
#include "game/progress/GhostFile.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace GhostFile {

std::string Path(eng::World& world, int level) {
    auto* application = world.system<eng::Application>();
    if (application == nullptr) {
        return {};
    }
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.ghost", level);
    return application->persistent_data_path() + "/ghosts/" + name;
}

GhostRun::Decoded Load(eng::World& world, int level) {
    const std::string path = Path(world, level);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // An empty path and an absent file both give no run and no error, so a level not yet ridden is
    // not reported as a failure.
    if (path.empty() || status.type() == fs::file_type::not_found) {
        return {};
    }
    if (!fs::is_regular_file(status)) {
        return {std::nullopt, path + " is not a regular file"};
    }
    const std::uintmax_t size = fs::file_size(path, error);
    // A size that cannot be read is refused here too, before any bytes are loaded.
    if (error || size > GhostRun::MaxFileBytes) {
        return {std::nullopt, path + " is larger than a ghost of the longest race"};
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    GhostRun::Decoded decoded = GhostRun::Decode(bytes);
    if (!decoded.run) {
        decoded.error = path + ": " + decoded.error;
    }
    return decoded;
}

std::optional<float> Seconds(eng::World& world, int level) {
    const std::string path = Path(world, level);
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(fs::status(path, error))) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> header(GhostRun::HeaderBytes);
    in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    if (!in) {
        return std::nullopt;
    }
    return GhostRun::SecondsOf(header);
}

eng::WriteResult Save(eng::World& world, int level, const GhostRun& run) {
    const std::string path = Path(world, level);
    if (path.empty()) {
        return {false, "no data folder"};
    }
    std::error_code error;
    const fs::path folder = fs::path(path).parent_path();
    // The outcome in `error` is not looked at: what counts is whether the folder stands
    // afterwards, which the next test asks.
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) {
        return {false, folder.string() + " is not a folder"};
    }
    return eng::write_file_atomically(path, run.Encode());
}

} // namespace GhostFile
