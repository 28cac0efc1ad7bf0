#include "engine/app/DesktopUrlOpener.h"

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ; // the process environment, passed on to the opener

namespace eng {

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
    reap_finished();
}

std::vector<std::string> DesktopUrlOpener::command_for(const std::string& address) const {
    return {program_, address};
}

bool DesktopUrlOpener::open(const std::string& address) {
    reap_finished();
    if (!is_allowed(address)) {
        return false;
    }
    std::vector<std::string> command = command_for(address);
    std::vector<char*> argv;
    for (std::string& arg : command) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH and runs the program itself: no shell in between.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    running_.push_back(pid);
    return true;
}

void DesktopUrlOpener::reap_finished() {
    // Without this, every opened address would leave a zombie process behind.
    auto finished = [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; };
    running_.erase(std::remove_if(running_.begin(), running_.end(), finished), running_.end());
}

} // namespace eng
