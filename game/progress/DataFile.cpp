#include "game/progress/DataFile.h"

#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "engine/core/World.h"

#include <stdexcept>

std::string DataFile::Path(eng::World& world, const std::string& fileName) {
    auto* application = world.system<eng::Application>();
    if (application == nullptr) {
        throw std::runtime_error("no application service to give the data folder");
    }
    return application->persistent_data_path() + fileName;
}

bool DataFile::Save(eng::World& world, std::string_view what, const std::string& fileName,
                    const std::function<std::vector<std::uint8_t>()>& encode) {
    try {
        const eng::WriteResult written =
            eng::write_file_atomically(Path(world, fileName), encode());
        if (!written) {
            world.log().error(std::string(what) + " save failed: " + written.error);
        }
        return written.ok;
    } catch (const std::exception& error) {
        world.log().error(std::string(what) + " save failed: " + error.what());
        return false;
    }
}

std::vector<std::uint8_t> DataFile::Read(const std::string& path) {
    eng::ReadResult file = eng::read_whole_file(path);
    if (!file) {
        throw std::runtime_error(file.error);
    }
    return std::move(file.bytes);
}
