#include "game/ads/AnalyticsEventLog.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>

namespace {

void AppendJsonString(std::string& out, const std::string& text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out.push_back(hex[byte >> 4]);
                out.push_back(hex[byte & 0xf]);
            } else {
                out.push_back(ch);
            }
        }
    }
    out.push_back('"');
}

} // namespace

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
    AppendJsonString(line, name);
    line += ", \"params\": {";
    bool first = true;
    for (const auto& [key, value] : params) {
        if (!first) {
            line += ", ";
        }
        first = false;
        AppendJsonString(line, key);
        line += ": ";
        AppendJsonString(line, value);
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
