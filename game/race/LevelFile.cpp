#include "game/race/LevelFile.h"

#include "game/race/LevelFileRules.h"
#include "game/race/LevelTextLimits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace LevelFile {

std::string Problem::ToString() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

Result Read(const std::string& path) {
    // Opened without blocking and looked at before reading: a pipe or a device put in the
    // folder under a level's name (after the folder was listed) is refused, never waited on,
    // and nothing past the size limit is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {std::nullopt,
                {{path, 1, 1, "cannot open the file: " + std::string(std::strerror(errno))}}};
    }
    struct stat info {};
    std::string text;
    std::string refused;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refused = "not a regular file";
    } else if (static_cast<std::uint64_t>(info.st_size) > MaxFileBytes) {
        refused = "the file is larger than " + std::to_string(MaxFileBytes >> 10) +
                  " KiB; a level file is a few KiB";
    } else {
        char chunk[4096];
        ssize_t got = 0;
        while (text.size() <= MaxFileBytes && (got = ::read(fd, chunk, sizeof chunk)) > 0) {
            text.append(chunk, static_cast<std::size_t>(got));
        }
        if (got < 0) {
            refused = "cannot read the file: " + std::string(std::strerror(errno));
        }
    }
    ::close(fd);
    if (!refused.empty()) {
        return {std::nullopt, {{path, 1, 1, refused}}};
    }
    return Parse(text, path);
}

Result Parse(std::string_view text, const std::string& file) {
    if (auto refused = LevelTextLimits::Scan(text, file)) {
        return {std::nullopt, {*refused}};
    }
    return LevelFileRules::Check(text, file);
}

} // namespace LevelFile
