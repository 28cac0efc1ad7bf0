/*
 * Chooses the game's data folder from a flag, environment variables or the user's home folder, and
 * creates it on first use. The constructor stores what resolve() picks without creating anything;
 * get() does the disk work once, records a failure in error_ and still returns the path.
 * Environment and home folder are read through functions passed in, so the choice can be made
 * without the real process environment.
 */
#include "engine/app/PersistentDataPath.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace eng {

namespace {

constexpr const char* game_folder = "rooftop-bmx";

// Folds an empty value into nullopt, so a caller that finds a value may read its first character.
std::optional<std::string> non_empty(const PersistentDataPath::Environment& environment,
                                     const std::string& name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

std::string without_trailing_slashes(std::string path) {
    // Stops at one character to keep the root: "/data//" becomes "/data", and "//" becomes "/".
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

std::optional<std::string> PersistentDataPath::account_home() {
    // getpwuid gives null when there is no entry or the lookup fails. Its record is in storage
    // that a later call may overwrite, so the folder is returned as a copy.
    const passwd* entry = ::getpwuid(::getuid());
    if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] != '/') {
        return std::nullopt;
    }
    return std::string(entry->pw_dir);
}

PersistentDataPath::PersistentDataPath(std::string flag_value, Environment environment,
                                       HomeLookup home)
    : path_(resolve(flag_value, environment, home)) {}

std::string PersistentDataPath::resolve(const std::string& flag_value,
                                        const Environment& environment, const HomeLookup& home) {
    if (!flag_value.empty()) {
        return without_trailing_slashes(flag_value);
    }
    if (auto own = non_empty(environment, "ROOFTOP_BMX_DATA_DIR")) {
        return without_trailing_slashes(*own);
    }
    // A relative value is passed over and the search goes on to HOME. An absolute one such as
    // "/x/" gives "/x/rooftop-bmx".
    if (auto xdg = non_empty(environment, "XDG_DATA_HOME"); xdg && xdg->front() == '/') {
        return join(*xdg, game_folder);
    }
    std::optional<std::string> home_folder = non_empty(environment, "HOME");
    // The lookup is asked only when HOME gave nothing. It may itself be an empty function, and
    // calling that would throw std::bad_function_call.
    if (!home_folder && home) {
        home_folder = home();
    }
    if (home_folder && !home_folder->empty()) {
        return join(*home_folder, std::string(".local/share/") + game_folder);
    }
    return {};
}

const std::string& PersistentDataPath::get() {
    // With no path there is nothing to create. Setting ensured_ here also skips the disk block
    // below, so this error is the one that stays.
    if (!ensured_ && path_.empty()) {
        ensured_ = true;
        error_ = "no data folder: HOME is unset and the user has no home folder; pass "
                 "--data-dir or set ROOFTOP_BMX_DATA_DIR to a folder";
    }
    if (!ensured_) {
        ensured_ = true;
        std::error_code failure;
        std::filesystem::create_directories(path_, failure);
        // The status check has its own error code, so `failure` keeps the reason the creation
        // failed.
        std::error_code ignored;
        const auto found = std::filesystem::status(path_, ignored).type();
        // Anything found that is not a folder gets its own message. not_found and none mean that
        // nothing could be identified at the path, so those cases fall through to the creation
        // error.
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
