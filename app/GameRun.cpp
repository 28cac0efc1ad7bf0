#include "app/GameRun.h"

#include "app/GameSounds.h"
#include "app/GameWorld.h"
#include "engine/app/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/gfx/Framebuffer.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/Window.h"
#include "engine/sound/AudioOutput.h"
#include "engine/sound/SoundMixer.h"
#include "engine/sound/SoundSync.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

bool quit_asked(eng::World& world) {
    const auto* app = world.system<eng::Application>();
    return app && app->quit_requested();
}

// The autopilot plays the race through the menus; both arrive with the race and front end.
bool autopilot_unavailable(const GameOptions& o) {
    if (!o.autopilot && !o.level && o.levels == 1) {
        return false;
    }
    std::cerr << "rooftop-bmx: --autopilot, --level and --levels need the race scenes, which this "
                 "build does not have yet\n";
    return true;
}

struct FrameTimes {
    std::vector<double> ms;
    double percentile(double p) const {
        if (ms.empty()) {
            return 0.0;
        }
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1,
                               static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
    }
};

} // namespace

int run_headless(const GameOptions& o, Clock::time_point started) {
    if (autopilot_unavailable(o)) {
        return 1;
    }
    eng::World world;
    add_game_services(world, o, false);
    add_game_scenes(world);
    const std::string save = start_progress(world);
    if (!save.empty()) {
        std::cout << save << "\n";
    }
    world.scenes().load("UIScene");
    eng::HeadlessRunner runner(world);
    const int frames = o.frames.value_or(GameOptions::default_headless_frames);
    runner.run_frames(1);
    const double first_frame = ms_since(started);
    int ran = 1;
    while (ran < frames && !quit_asked(world)) {
        runner.run_frames(1);
        ++ran;
    }
    const double total = ms_since(started) / 1000.0;
    std::printf("ran %d frames (%.1f s of game) in %.3f s, %.0fx real time; first frame %.1f ms "
                "after start\n",
                ran, world.time().time(), total, world.time().time() / std::max(total, 1e-9),
                first_frame);
    return 0;
}

int run_windowed(const GameOptions& o, Clock::time_point started) {
    if (autopilot_unavailable(o)) {
        return 1;
    }
    eng::World world;
    add_game_services(world, o, true);
    const std::string data_folder = world.system<eng::Application>()->persistent_data_path();
    eng::Window::Def def;
    def.settings = eng::WindowSettings::load(data_folder, world.log());
    std::string error;
    std::unique_ptr<eng::Window> window = eng::Window::open(def, world.log(), error);
    if (!window) {
        std::cerr << "rooftop-bmx: " << error << "\n";
        return 1;
    }
    std::unique_ptr<eng::Renderer> renderer = eng::Renderer::create(world.log(), error);
    if (!renderer) {
        std::cerr << "rooftop-bmx: " << error << "\n";
        return 1;
    }
    world.log().info(window->gl_description());
    auto loading = [&](float progress, const char* line) {
        const glm::ivec2 px = window->drawable_size();
        renderer->draw_loading(0, px.x, px.y, progress, line);
        window->swap();
    };
    loading(0.2f, "Opening the rooftops");
    const double first_drawn = ms_since(started);

    eng::SoundMixer mixer;
    add_game_sounds(mixer);
    loading(0.6f, "Tuning the bell");
    std::unique_ptr<eng::AudioOutput> audio = eng::AudioOutput::open(mixer, world.log());
    eng::SoundSync sound(mixer, world.log());
    add_game_scenes(world);
    start_progress(world);
    loading(0.9f, "Reading your garage");
    world.scenes().load("UIScene");

    eng::EventPump pump(world, *window);
    eng::FrameClock clock;
    FrameTimes times;
    int frame = 0;
    while (!pump.quit_requested() && !quit_asked(world) && (!o.frames || frame < *o.frames)) {
        const Clock::time_point begin = Clock::now();
        pump.pump();
        if (pump.take_focus_regained()) {
            clock.clamp_next();
        }
        world.tick(frame == 0 ? eng::FrameClock::nominal_seconds : clock.next_frame());
        sound.sync(world);
        const glm::ivec2 px = window->drawable_size();
        renderer->draw(world, 0, px.x, px.y, world.time().delta_time());
        window->swap();
        if (pump.take_settings_changed()) {
            window->settings().save(data_folder, world.log());
        }
        times.ms.push_back(ms_since(begin));
        ++frame;
    }
    if (!o.screenshot.empty()) {
        const glm::ivec2 px = window->drawable_size();
        const std::vector<std::uint8_t> pixels = renderer->capture(world, px.x, px.y);
        if (pixels.empty() || !eng::write_png(o.screenshot, px.x, px.y, pixels)) {
            std::cerr << "rooftop-bmx: the screenshot could not be written to " << o.screenshot
                      << "\n";
            return 1;
        }
    }
    window->settings().save(data_folder, world.log());
    std::printf("ran %d frames at %dx%d: %d draw calls, frame time median %.2f ms, 99th percentile "
                "%.2f ms; first frame drawn %.1f ms after start\n",
                frame, window->drawable_size().x, window->drawable_size().y,
                renderer->stats().draw_calls, times.percentile(0.5), times.percentile(0.99),
                first_drawn);
    return 0;
}
