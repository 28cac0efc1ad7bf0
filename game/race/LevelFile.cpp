#include "game/race/LevelFile.h"

#include "engine/app/AtomicFile.h"
#include "game/race/LevelFileRules.h"
#include "game/race/LevelTextLimits.h"

namespace LevelFile {

std::string Problem::ToString() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

Result Read(const std::string& path) {
    // Looked at before a byte is read: a pipe or a device put in the folder under a level's
    // name (after the folder was listed) is refused, never waited on, and nothing past the
    // size limit is read.
    const eng::ReadResult read = eng::read_whole_file(path, MaxFileBytes);
    if (!read) {
        return {std::nullopt, {{path, 1, 1, read.error}}};
    }
    return Parse(
        std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()),
        path);
}

Result Parse(std::string_view text, const std::string& file) {
    if (auto refused = LevelTextLimits::Scan(text, file)) {
        return {std::nullopt, {*refused}};
    }
    return LevelFileRules::Check(text, file);
}

} // namespace LevelFile
