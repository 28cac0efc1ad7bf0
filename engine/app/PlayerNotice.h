#pragma once
#include "engine/core/WorldSystem.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What the player must hear of, whatever the log's switch says (the ad bridge turns the
// log off for the whole run): progress that was not saved, a save file moved aside, a
// data folder that cannot keep anything. Each line goes to standard error at once, and
// the newest stays on show over whatever page is up for `shown_seconds` of real time (a
// paused race counts too); the window draws it.
class PlayerNotice final : public WorldSystem {
public:
    using Sink = std::function<void(std::string_view text)>;
    // `sink` receives each line as it is posted; empty: standard error.
    explicit PlayerNotice(Sink sink = {});

    // Shows `line`; standard error gets it with `detail` (the path, the system's words)
    // in brackets after it.
    void post(std::string line, const std::string& detail = {});
    // The line on show now; empty when none.
    const std::string& showing() const { return showing_; }
    // Every line posted in this run, oldest first.
    const std::vector<std::string>& posted() const { return posted_; }

    static constexpr float shown_seconds = 6.0f;

    void end_frame(World& world) override;

private:
    Sink sink_;
    std::string showing_;
    float left_ = 0.0f;
    bool fresh_ = false; // posted during this frame: its time starts after it
    std::vector<std::string> posted_;
};

// Posts `line` to the world's PlayerNotice; a world without one (a tool, a test) writes
// it to standard error instead, so it is never lost.
void tell_player(World& world, std::string line, const std::string& detail = {});

} // namespace eng
