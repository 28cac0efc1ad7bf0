#pragma once
#include <memory>

namespace CLI {
class App;
}
namespace eng {
class JavaHost;
class World;
} // namespace eng

// The host the game is embedded in, as the command line chooses it. By default the
// desktop stands in for the phone application (announces its advertising service, plays
// rewarded videos for a few seconds, shows notices for the other advertisements);
// --no-host runs with none, so every host call fails and rewards are granted at once.
struct HostOptions {
    bool noHost = false;
    bool failRewards = false;  // --host-fail-rewards: every video ends in failure
    float videoSeconds = 3.0f; // --host-video-seconds
};

void AddHostOptions(CLI::App& app, HostOptions& options);
// The host to hand to the Application.
std::unique_ptr<eng::JavaHost> MakeJavaHost(const HostOptions& options);
// The systems the host needs to talk back to the game: the host messages and the desktop
// host's clock. Add once at start-up, with the Application.
void AttachHostSystems(eng::World& world);
