#pragma once
#include <functional>
#include <optional>
#include <string>

namespace eng {

// The folder where the game keeps its files (the save, the promotion list, screenshots).
// Chosen once, first match wins:
//
//   1. the --data-dir value given on the command line
//   2. $ROOFTOP_BMX_DATA_DIR
//   3. $XDG_DATA_HOME/rooftop-bmx   (only an absolute path counts, as XDG asks)
//   4. $HOME/.local/share/rooftop-bmx, HOME being the user's home folder as the system
//      knows it (the password database) when the variable is unset
//
// With none of these there is no folder: get() gives an empty path and error() says to
// pass --data-dir. Empty values count as unset. The text never ends in '/', because the game
// appends names that carry their own slash ("/GameState.Gd"); only a root of "/" stays "/".
class PersistentDataPath {
public:
    // Reads one environment variable; nullopt when it is unset.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    static Environment process_environment();
    // The user's home folder from the password database; nullopt when it has none.
    using HomeLookup = std::function<std::optional<std::string>()>;
    static std::optional<std::string> account_home();

    PersistentDataPath(std::string flag_value, Environment environment,
                       HomeLookup home = account_home);

    // The chosen folder, without touching the disk; empty when there is none.
    static std::string resolve(const std::string& flag_value, const Environment& environment,
                               const HomeLookup& home = account_home);

    // The chosen folder; the first call creates it (and its parents) if missing.
    // Returns the path even if it could not be created; error() then tells why.
    const std::string& get();
    const std::string& error() const { return error_; }

private:
    std::string path_;
    std::string error_;
    bool ensured_ = false;
};

} // namespace eng
