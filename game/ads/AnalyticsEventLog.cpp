#include "game/ads/AnalyticsEventLog.h"

#include "engine/core/JsonString.h"
#include "engine/core/Log.h"

#include "engine/app/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + at, text.size() - at);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        at += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

AnalyticsEventLog::~AnalyticsEventLog() {
    Close();
}

void AnalyticsEventLog::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool AnalyticsEventLog::OpenFile(const std::string& path, eng::Log& log) {
    // Non-blocking and checked before any write: a FIFO or a device named as the file is
    // refused at once instead of hanging the game or writing into the device.
    struct stat info {};
    std::string problem;
    int fd = -1;
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        problem = "it is " + eng::file_kind(info.st_mode) + ", not a file";
    } else if (fd = ::open(path.c_str(),
                           O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
               fd < 0) {
        problem = std::strerror(errno);
    } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "it is " + eng::file_kind(info.st_mode) + ", not a file";
        ::close(fd);
    }
    if (!problem.empty()) {
        log.warning("analytics events: cannot open \"" + path + "\" for appending (" + problem +
                    "); events are not written");
        return false;
    }
    Close();
    fd_ = fd;
    path_ = path;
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
    if (fd_ < 0) {
        return;
    }
    std::string line = ToJsonLine(name, params);
    line.push_back('\n');
    // Written through at once: a crash later in the run keeps every event before it.
    const off_t before = ::lseek(fd_, 0, SEEK_END);
    if (WriteAll(fd_, line)) {
        ++written_;
        return;
    }
    // A full disk stops the file, and what part of the line got in is cut off again, so
    // the file holds whole lines only. Said once, whatever the log's switch: the file was
    // asked for.
    const int cause = errno;
    if (before >= 0) {
        (void)::ftruncate(fd_, before);
    }
    Close();
    std::cerr << "rooftop-bmx: analytics events: writing \"" << path_ << "\" failed ("
              << std::strerror(cause) << "); it stops after " << written_
              << " events, no further events are written\n";
    stopped_ = true;
}
