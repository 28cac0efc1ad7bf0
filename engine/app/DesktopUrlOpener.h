#pragma once
#include "engine/app/UrlOpener.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace eng {

// Opens addresses on a desktop by starting the system's opener program ("xdg-open") with
// the address as its one argument. The program is started directly with an argument
// vector, never through a shell, so no character of the address is ever interpreted.
// The opener is not waited for; finished ones are collected on the next open and when
// this object is destroyed.
class DesktopUrlOpener final : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open");
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    // Refuses addresses that fail is_allowed(); returns false if the program could not
    // be started (not installed, for instance).
    bool open(const std::string& address) override;

    // The argument vector open() starts: {program, address}.
    std::vector<std::string> command_for(const std::string& address) const;

private:
    void reap_finished();

    std::string program_;
    std::vector<pid_t> running_;
};

} // namespace eng
