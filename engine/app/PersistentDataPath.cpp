#include "engine/app/PersistentDataPath.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace eng {

namespace {

constexpr const char* game_folder = "rooftop-bmx";

std::optional<std::string> non_empty(const PersistentDataPath::Environment& environment,
                                     const std::string& name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

std::string without_trailing_slashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// base + "/" + rest, without doubling the slash when base is the root.
std::string join(const std::string& base, const std::string& rest) {
    std::string head = without_trailing_slashes(base);
    return (head == "/" ? "" : head) + "/" + rest;
}

} // namespace

PersistentDataPath::Environment PersistentDataPath::process_environment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

PersistentDataPath::PersistentDataPath(std::string flag_value, Environment environment)
    : path_(resolve(flag_value, environment)) {}

std::string PersistentDataPath::resolve(const std::string& flag_value,
                                        const Environment& environment) {
    if (!flag_value.empty()) {
        return without_trailing_slashes(flag_value);
    }
    if (auto own = non_empty(environment, "ROOFTOP_BMX_DATA_DIR")) {
        return without_trailing_slashes(*own);
    }
    if (auto xdg = non_empty(environment, "XDG_DATA_HOME"); xdg && xdg->front() == '/') {
        return join(*xdg, game_folder);
    }
    if (auto home = non_empty(environment, "HOME")) {
        return join(*home, std::string(".local/share/") + game_folder);
    }
    return game_folder;
}

const std::string& PersistentDataPath::get() {
    if (!ensured_) {
        ensured_ = true;
        std::error_code failure;
        std::filesystem::create_directories(path_, failure);
        std::error_code ignored;
        const auto found = std::filesystem::status(path_, ignored).type();
        if (found != std::filesystem::file_type::directory &&
            found != std::filesystem::file_type::not_found &&
            found != std::filesystem::file_type::none) {
            error_ = "the data folder \"" + path_ +
                     "\" is a file, not a folder; pass --data-dir or set "
                     "ROOFTOP_BMX_DATA_DIR to a folder";
        } else if (failure) {
            error_ = "cannot create the data folder \"" + path_ + "\": " + failure.message() +
                     "; pass --data-dir or set ROOFTOP_BMX_DATA_DIR to a writable folder";
        }
    }
    return path_;
}

} // namespace eng
