/*
 * Polls keys each frame to change the world's time scale or to save a picture whose name comes
 * from a replaceable clock.
 */
#include "game/scenery/ScreenShotTaker.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"

#include <filesystem>

std::tm ScreenShotTaker::local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, not the shared buffer that plain localtime returns.
    localtime_r(&now, &local);
    return local;
}

std::string ScreenShotTaker::ScreenShotName() const {
    const std::tm now = clock_();
    char name[64];
    // A result of 0 leaves the buffer's contents unspecified, so it is ended by hand before being
    // read as a string.
    if (std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S.png", &now) == 0) {
        name[0] = '\0';
    }
    // The data folder never ends in '/', so the name goes inside it, not beside it.
    auto* application = world().system<eng::Application>();
    // Without an application the result is a bare file name with no folder.
    if (!application) {
        return name;
    }
    return (std::filesystem::path(application->persistent_data_path()) / name).string();
}

void ScreenShotTaker::update() {
    const auto* input = world().system<eng::Input>();
    if (!input) {
        return;
    }
    if (input->pressed(eng::Key::P)) {
        world().time().set_time_scale(0.0001f); // nearly stopped, but not 0
    } else if (input->pressed(eng::Key::R)) {
        world().time().set_time_scale(1.0f);
    } else if (input->pressed(eng::Key::S)) {
        if (auto* capture = world().system<eng::ScreenCapture>()) {
            capture->capture_screenshot(ScreenShotName(), 4);
        }
    }
}
