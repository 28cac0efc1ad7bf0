/*
 * Passes the game's requests for web addresses and the data folder on to the members built at
 * start, and logs what goes wrong.
 */
#include "engine/app/Application.h"

#include "engine/app/NullJavaHost.h"
#include "engine/core/Log.h"

#include <utility>

namespace eng {

// An empty environment or host is replaced here, so java_host() can dereference its pointer
// unchecked; url_opener_ may stay null, which open_url tests for.
Application::Application(Log& log, ApplicationDef def)
    : log_(&log), data_path_(std::move(def.data_dir_flag),
                             def.environment ? std::move(def.environment)
                                             : PersistentDataPath::process_environment()),
      url_opener_(std::move(def.url_opener)),
      java_host_(def.java_host ? std::move(def.java_host) : std::make_unique<NullJavaHost>()) {}

bool Application::open_url(const std::string& address) {
    if (!UrlOpener::is_allowed(address)) {
        log_->warning("Refused to open \"" + address +
                      "\": only http://, https:// and market:// addresses are opened");
        return false;
    }
    // Tested after is_allowed, so a headless run still refuses disallowed addresses.
    if (!url_opener_) {
        log_->info("Not opening \"" + address + "\": no opener attached (headless run)");
        return false;
    }
    if (!url_opener_->open(address)) {
        log_->warning("Could not open \"" + address +
                      "\": the system's opener did not start (is xdg-open installed?)");
        return false;
    }
    return true;
}

const std::string& Application::persistent_data_path() {
    const std::string& path = data_path_.get();
    // The flag lets repeated calls log the error once; the path is returned regardless.
    if (!data_path_.error().empty() && !data_path_reported_) {
        data_path_reported_ = true;
        log_->error(data_path_.error());
    }
    return path;
}

} // namespace eng
