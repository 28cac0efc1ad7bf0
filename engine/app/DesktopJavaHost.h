#pragma once
#include "engine/app/JavaHost.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

struct DesktopHostDef {
    // The scene object the host's messages are addressed to (the game's ad bridge).
    std::string bridge_object = "AdEmpty";
    // How long a "rewarded video" plays, in real seconds; default 3.
    float video_seconds = 3.0f;
    // How long a banner, interstitial or native notice stays up, in real seconds; default 2.
    float notice_seconds = 2.0f;
    // Debug switch: every video ends in failure ("Rewardfail") instead of "Reward".
    bool fail_rewards = false;
    // Where the host writes its own lines; empty: standard error. The host is not part of
    // the game, so the game switching its log off does not silence it.
    std::function<void(std::string_view line)> log;
};

// Stands in for the phone application the game is embedded in, so the desktop game plays
// as it does on the phone: the host announces its advertising service once the bridge
// object exists, a rewarded video "plays" for a few seconds and is then reported back as
// "Reward" through the host messages, and banner, interstitial and native requests become
// short notices. Every other call is logged and answered with nothing. Real time drives
// it (DesktopHostDriver), because a video is watched while game time is stopped.
class DesktopJavaHost final : public JavaHost {
public:
    // What the runtime draws over the game while the host is busy.
    struct Overlay {
        bool video_playing = false;
        float video_seconds_left = 0.0f;
        std::string notice; // empty: none shown
        float notice_seconds_left = 0.0f;
    };

    explicit DesktopJavaHost(DesktopHostDef def = {});

    std::string call(const std::string& method, const std::vector<std::string>& args) override;

    // Frame loop: `real_seconds` have passed. Announces the service once the bridge object
    // exists, ends videos and notices, and posts the reports to the world's host messages.
    void advance(World& world, float real_seconds);

    const Overlay& overlay() const { return overlay_; }
    bool announced() const { return announced_; }

    // The world's desktop host, if it runs with one.
    static DesktopJavaHost* of(const World& world);

private:
    void write(const std::string& line) const;
    void show_notice(std::string text);
    void post(World& world, const std::string& operation, const std::string& argument);

    DesktopHostDef def_;
    Overlay overlay_;
    int videos_requested_ = 0; // requests the playing video answers when it ends
    bool announced_ = false;
    bool queue_missing_reported_ = false;
};

} // namespace eng
