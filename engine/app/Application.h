#pragma once
#include "engine/app/JavaHost.h"
#include "engine/app/PersistentDataPath.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/WorldSystem.h"

#include <memory>
#include <string>

namespace eng {

class Log;

// How the program was started; every field has a default fit for headless runs and tests.
struct ApplicationDef {
    // Value of the --data-dir command-line option; empty when not given.
    std::string data_dir_flag;
    // Where environment variables come from; empty: the process environment.
    PersistentDataPath::Environment environment;
    // Opens addresses; empty: addresses are checked, logged and not opened.
    std::unique_ptr<UrlOpener> url_opener;
    // The embedding host; empty: a NullJavaHost (every call fails).
    std::unique_ptr<JavaHost> java_host;
};

// The program as a whole, as the game sees it: quitting, opening addresses, the data
// folder and the host it is embedded in.
class Application final : public WorldSystem {
public:
    Application(Log& log, ApplicationDef def = {});

    // Asks the frame loop to stop after the current frame; the game never exits itself.
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // Opens a web or store address (see UrlOpener::is_allowed); a refused or failed one
    // is logged. Returns whether it was handed to the system.
    bool open_url(const std::string& address);

    // The game's data folder, created on first use; see PersistentDataPath for the choice.
    const std::string& persistent_data_path();

    JavaHost& java_host() { return *java_host_; }

private:
    Log* log_; // the world's log; outlives this system
    PersistentDataPath data_path_;
    std::unique_ptr<UrlOpener> url_opener_;
    std::unique_ptr<JavaHost> java_host_;
    bool quit_requested_ = false;
    bool data_path_reported_ = false;
};

} // namespace eng
