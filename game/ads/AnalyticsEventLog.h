#pragma once
#include "engine/core/WorldSystem.h"
#include "game/ads/AnalyticsParams.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Log;
}

// Where the analytics relay's events can be inspected: appended to a file as one JSON line
// each, {"event": NAME, "params": {KEY: VALUE, ...}}, written through at once so a crash
// loses none; and, when asked, kept in memory for tests. Add it once at start-up. A
// write that fails (a full disk) is cut back out, so the file never ends in half a line;
// the file then stops, which standard error hears once.
class AnalyticsEventLog final : public eng::WorldSystem {
public:
    struct Event {
        std::string name;
        AnalyticsParams params;
        bool operator==(const Event&) const = default;
    };

    AnalyticsEventLog() = default;
    ~AnalyticsEventLog() override;
    AnalyticsEventLog(const AnalyticsEventLog&) = delete;
    AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

    // Appends to `path` from now on. A file that cannot be opened, or that is not a regular
    // file (a FIFO, a device), is one line in `log` and leaves the events unwritten;
    // returns whether it opened.
    bool OpenFile(const std::string& path, eng::Log& log);
    // Keeps every event in events() as well; off by default.
    bool keepInMemory = false;

    void Record(const std::string& name, const AnalyticsParams& params);
    const std::vector<Event>& events() const { return events_; }
    // The file stopped after a failed write.
    bool stopped() const { return stopped_; }

    // One event as the JSON line the file holds, without the newline.
    static std::string ToJsonLine(const std::string& name, const AnalyticsParams& params);

private:
    void Close();

    int fd_ = -1; // owned; closed with the system
    std::string path_;
    long long written_ = 0; // events in the file from this run
    bool stopped_ = false;
    std::vector<Event> events_;
};
