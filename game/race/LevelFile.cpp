#include "game/race/LevelFile.h"

#include "game/race/LevelFileRules.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace LevelFile {

std::string Problem::ToString() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

Result Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, {{path, 1, 1, "cannot open the file"}}};
    }
    std::string text;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > MaxFileBytes) {
            return {std::nullopt,
                    {{path, 1, 1,
                      "the file is larger than " + std::to_string(MaxFileBytes >> 10) +
                          " KiB; a level file is a few KiB"}}};
        }
    }
    return Parse(text, path);
}

Result Parse(std::string_view text, const std::string& file) {
    if (text.size() > MaxFileBytes) {
        return {std::nullopt, {{file, 1, 1, "the file is too large for a level file"}}};
    }
    return LevelFileRules::Check(text, file);
}

} // namespace LevelFile
