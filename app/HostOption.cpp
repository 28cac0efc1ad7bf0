#include "app/HostOption.h"

#include "engine/app/DesktopHostDriver.h"
#include "engine/app/DesktopJavaHost.h"
#include "engine/app/HostMessageQueue.h"
#include "engine/app/NullJavaHost.h"
#include "engine/core/World.h"
#include "game/menus/UIScene.h"

#include <CLI/CLI.hpp>

void AddHostOptions(CLI::App& app, HostOptions& options) {
    app.add_flag("--no-host", options.noHost,
                 "Run without the host application: no advertisements, rewards at once");
    app.add_flag("--host-fail-rewards", options.failRewards,
                 "Debug: the desktop host reports every rewarded video as failed");
    app.add_option("--host-video-seconds", options.videoSeconds,
                   "How long the desktop host's rewarded video plays (default 3)")
        ->check(CLI::NonNegativeNumber);
}

std::unique_ptr<eng::JavaHost> MakeJavaHost(const HostOptions& options) {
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
    if (world.system<eng::HostMessageQueue>() == nullptr) {
        world.add_system<eng::HostMessageQueue>();
    }
    if (world.system<eng::DesktopHostDriver>() == nullptr) {
        world.add_system<eng::DesktopHostDriver>();
    }
}
