/*
 * Reads the player's controller mappings in two stages. Load turns the file into parsed lines or a
 * reason for refusing it, without changing SDL's mappings; Install feeds those lines to SDL and
 * logs what was dropped. A missing file ends quietly with 0, an unreadable one with a warning and
 * 0.
 */
#include "engine/platform/ControllerMappingFile.h"

#include "engine/app/AtomicFile.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <system_error>

namespace eng::ControllerMappingFile {
namespace {

// So a file of nothing but typos does not fill the log.
constexpr std::size_t MostProblemsLogged = 20;

} // namespace

Read Load(const std::filesystem::path& path, std::string_view platform) {
    Read read;
    std::error_code missing;
    // symlink_status does not follow links, so a dangling link counts as present and goes on to
    // the read. A status that cannot be determined counts as absent, because exists() is false for
    // it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing))) {
        read.present = false;
        return read;
    }
    const ReadResult bytes = read_whole_file(path, MaxBytes);
    if (!bytes) {
        read.error = bytes.error;
        return read;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.bytes.data()),
                                bytes.bytes.size());
    read.parsed = ControllerMappings::Parse(text, path.filename().string(), platform);
    return read;
}

int Install(const std::string& data_folder, Log& log) {
    const std::filesystem::path path = std::filesystem::path(data_folder) / Name;
    const Read read = Load(path, SDL_GetPlatform());
    if (!read.present) {
        return 0;
    }
    if (!read.error.empty()) {
        log.warning("controller mappings not read: " + read.error);
        return 0;
    }
    const std::vector<std::string>& problems = read.parsed.problems;
    for (std::size_t i = 0; i < problems.size() && i < MostProblemsLogged; ++i) {
        log.warning("controller mapping left out: " + problems[i]);
    }
    // With 25 problems, 20 are logged one by one and this line accounts for the other 5.
    if (problems.size() > MostProblemsLogged) {
        log.warning("controller mappings: " + std::to_string(problems.size() - MostProblemsLogged) +
                    " more bad lines in " + path.string());
    }
    int added = 0;
    for (const std::string& mapping : read.parsed.mappings) {
        // SDL answers 1 for a new mapping and 0 for one that replaces a mapping it already had;
        // both count as added.
        if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) {
            log.warning("controller mapping refused by SDL: " + std::string(SDL_GetError()) + ": " +
                        mapping.substr(0, 80));
        } else {
            ++added;
        }
    }
    log.info("controller mappings: " + std::to_string(added) + " from " + path.string() + ", " +
             std::to_string(problems.size()) + " bad lines, " +
             std::to_string(read.parsed.other_platform) + " for other platforms");
    return added;
}

} // namespace eng::ControllerMappingFile
