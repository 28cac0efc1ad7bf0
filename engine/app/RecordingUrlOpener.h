#pragma once
#include "engine/app/UrlOpener.h"

#include <string>
#include <vector>

namespace eng {

// An opener for tests and headless runs: remembers every address it was asked to open.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& address) override {
        opened.push_back(address);
        return true;
    }

    // Addresses in the order they were opened.
    std::vector<std::string> opened;
};

} // namespace eng
