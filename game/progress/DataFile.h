#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class World;
}

// The file side shared by the two stores: where a data file lives, and reading and
// writing its bytes. Writes go through a temporary file renamed over the old one, so a
// failed save never leaves a half-written file behind.
class DataFile {
public:
    // The persistent data folder followed directly by `fileName` ("/GameState.Gd").
    // Throws when the world has no application service to name the folder.
    static std::string Path(eng::World& world, const std::string& fileName);

    // Replaces the data file `fileName` with what `encode` gives. Any failure (no data
    // folder, encoding, writing) is logged under `what` and returns false, leaving the
    // previous file as it was.
    static bool Save(eng::World& world, std::string_view what, const std::string& fileName,
                     const std::function<std::vector<std::uint8_t>()>& encode);

    // The whole file; throws std::runtime_error with the reason when it cannot be read.
    static std::vector<std::uint8_t> Read(const std::string& path);
};
