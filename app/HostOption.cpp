/*
 * Turns the command line into the host the game talks to. AddHostOptions binds the flags to a
 * HostOptions, MakeJavaHost reads it once parsing has filled it in, and AttachHostSystems gives
 * the world the queue and the driver.
 */
#include "app/HostOption.h"

#include "app/OptionChecks.h"

#include "engine/app/DesktopHostDriver.h"
#include "engine/app/DesktopJavaHost.h"
#include "engine/app/HostMessageQueue.h"
#include "engine/app/NullJavaHost.h"
#include "engine/core/World.h"
#include "game/menus/UIScene.h"

#include <CLI/CLI.hpp>

namespace {

// An hour: longer than any advertisement, short enough that a video always ends.
constexpr double MostVideoSeconds = 3600.0;

} // namespace

// CLI11 writes into `options` while it parses, so the struct must stay alive and in place until
// the parse is over.
void AddHostOptions(CLI::App& app, HostOptions& options) {
    app.add_flag("--no-host", options.noHost,
                 "Run without the host application: no advertisements, rewards at once");
    app.add_flag("--host-fail-rewards", options.failRewards,
                 "Debug: the desktop host reports every rewarded video as failed");
    app.add_option("--host-video-seconds", options.videoSeconds,
                   "How long the desktop host's rewarded video plays (default 3)")
        ->check(SecondsBetween(0.0, MostVideoSeconds));
}

std::unique_ptr<eng::JavaHost> MakeJavaHost(const HostOptions& options) {
    // noHost wins: the video length and the failure flag are then not read.
    if (options.noHost) {
        return std::make_unique<eng::NullJavaHost>();
    }
    eng::DesktopHostDef def;
    def.bridge_object = UIScene::BridgeObject;
    def.video_seconds = options.videoSeconds;
    def.fail_rewards = options.failRewards;
    return std::make_unique<eng::DesktopJavaHost>(std::move(def));
}

void AttachHostSystems(eng::World& world) {
    // Each system is added only when absent, so a second call changes nothing.
    if (world.system<eng::HostMessageQueue>() == nullptr) {
        world.add_system<eng::HostMessageQueue>();
    }
    if (world.system<eng::DesktopHostDriver>() == nullptr) {
        world.add_system<eng::DesktopHostDriver>();
    }
}
