/*
 * Reads and atomically replaces one small text file in the data folder. A single flag links the
 * calls: a failed Read, or an owner rejecting the text through Unusable, sets it, and the next
 * Write then passes a ".damaged" path for the old file.
 */
#include "game/progress/SideFile.h"

#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/PlayerNotice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <filesystem>
#include <system_error>

SideFile::SideFile(std::string what, std::string name, std::size_t maxBytes)
    : what_(std::move(what)), name_(std::move(name)), maxBytes_(maxBytes) {}

std::string SideFile::Path(eng::World& world) const {
    auto* application = world.system<eng::Application>();
    return application ? application->persistent_data_path() + "/" + name_ : std::string();
}

std::optional<std::string> SideFile::Read(eng::World& world, const std::string& startingWith) {
    keepAside_ = false;
    const std::string path = Path(world);
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
    // the read instead of passing for a missing file.
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return std::nullopt;
    }
    const eng::ReadResult read = eng::read_whole_file(path, maxBytes_);
    if (!read) {
        Unusable(world, read.error, startingWith);
        return std::nullopt;
    }
    return std::string(read.bytes.begin(), read.bytes.end());
}

void SideFile::Unusable(eng::World& world, const std::string& why,
                        const std::string& startingWith) {
    keepAside_ = true;
    world.log().warning(what_ + ": " + Path(world) + ": " + why + "; " + startingWith +
                        ", the file is kept as " + name_ + ".damaged");
}

bool SideFile::Write(eng::World& world, const std::string& text) {
    const std::string path = Path(world);
    // An empty third argument means there is no old file to keep aside.
    const eng::WriteResult result =
        path.empty() ? eng::WriteResult{false, "no data folder"}
                     : eng::write_file_atomically(
                           path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                           keepAside_ ? path + ".damaged" : std::string());
    if (!result) {
        // Told whatever the log switch says: the player would otherwise never know.
        eng::tell_player(world, what_ + " not saved: " + eng::cause_in_words(result.cause),
                         result.error);
        return false;
    }
    // Cleared only after success: a failed write leaves the flag set, so the retry still asks for
    // the unusable file to be kept.
    keepAside_ = false;
    return true;
}
