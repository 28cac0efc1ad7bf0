#include "game/ads/AnalyticsEventLog.h"

#include "engine/core/JsonString.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>

AnalyticsEventLog::~AnalyticsEventLog() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool AnalyticsEventLog::OpenFile(const std::string& path, eng::Log& log) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        log.warning("analytics events: cannot open \"" + path + "\" for appending (" +
                    std::strerror(errno) + "); events are not written");
        return false;
    }
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    file_ = file;
    path_ = path;
    log_ = &log;
    return true;
}

std::string AnalyticsEventLog::ToJsonLine(const std::string& name, const AnalyticsParams& params) {
    std::string line = "{\"event\": ";
    eng::append_json_string(line, name);
    line += ", \"params\": {";
    bool first = true;
    for (const auto& [key, value] : params) {
        if (!first) {
            line += ", ";
        }
        first = false;
        eng::append_json_string(line, key);
        line += ": ";
        eng::append_json_string(line, value);
    }
    line += "}}";
    return line;
}

void AnalyticsEventLog::Record(const std::string& name, const AnalyticsParams& params) {
    if (keepInMemory) {
        events_.push_back({name, params});
    }
    if (file_ == nullptr) {
        return;
    }
    std::string line = ToJsonLine(name, params);
    line.push_back('\n');
    // Written through at once: a crash later in the run keeps every event before it.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        // A full disk stops the file rather than leaving half lines in it.
        std::fclose(file_);
        file_ = nullptr;
        log_->warning("analytics events: writing \"" + path_ +
                      "\" failed; no further events "
                      "are written");
    }
}
