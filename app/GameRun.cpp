#include "app/GameRun.h"

#include "app/Autopilot.h"
#include "app/GameSounds.h"
#include "app/GameSprites.h"
#include "app/GameWorld.h"
#include "app/RaceReport.h"
#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/DesktopJavaHost.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "engine/gfx/FontAtlas.h"
#include "engine/gfx/Framebuffer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererFrameSource.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/InputReporter.h"
#include "engine/platform/InputTape.h"
#include "engine/platform/Window.h"
#include "engine/sound/AudioOutput.h"
#include "engine/sound/SoundMixer.h"
#include "engine/sound/SoundSync.h"
#include "game/menus/UIScene.h"
#include "game/progress/MConstants.h"
#include "game/race/RaceSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <span>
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

// The first scene: the menu, or with --level N that level's race straight away (the
// autopilot goes there through the menu).
void load_first_scene(eng::World& world, const GameOptions& o) {
    if (!o.level || o.autopilot) {
        world.scenes().load(UIScene::Name);
        return;
    }
    MConstants::CurrentLevelNumber = *o.level;
    MConstants::CurrentGameMode = MConstants::GAME_MODES::LEVEL;
    world.scenes().load(RaceSceneBuilder::SceneName);
}

// Loads the tape a run replays, if it asked for one, before the world exists: the tape's
// seed replaces the command line's, so the replay draws the same random numbers as the
// recorded run.
bool take_replay(GameOptions& o, eng::InputTape& replay) {
    if (o.replay_file.empty()) {
        return true;
    }
    const eng::ReadResult read = eng::read_whole_file(o.replay_file);
    if (!read) {
        std::cerr << "rooftop-bmx: " << read.error << "\n";
        return false;
    }
    eng::InputTape::Parsed parsed = eng::InputTape::parse(
        std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
    if (!parsed.ok) {
        std::cerr << "rooftop-bmx: " << o.replay_file << ", " << parsed.error << "\n";
        return false;
    }
    replay = std::move(parsed.tape);
    o.seed = replay.seed;
    return true;
}

bool save_tape(const GameOptions& o, const eng::InputTape& tape) {
    const std::string text = tape.format();
    const eng::WriteResult w = eng::write_file_atomically(
        o.record_file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!w) {
        std::cerr << "rooftop-bmx: the recording was not saved: " << w.error << "\n";
    }
    return w.ok;
}

// The desktop host's stand-in advertisements, over the game: a rewarded video covers the
// screen while it "plays", other notices pass in a box near the bottom.
void draw_host_overlay(eng::World& world, eng::Renderer& renderer, glm::ivec2 px) {
    auto* app = world.system<eng::Application>();
    const auto* host = app ? dynamic_cast<const eng::DesktopJavaHost*>(&app->java_host()) : nullptr;
    if (!host) {
        return;
    }
    const eng::DesktopJavaHost::Overlay& o = host->overlay();
    if (o.video_playing) {
        const int left = static_cast<int>(std::ceil(std::max(o.video_seconds_left, 0.0f)));
        renderer.draw_banner(0, px.x, px.y, "Rewarded video: " + std::to_string(left) + " s", true);
    } else if (!o.notice.empty()) {
        renderer.draw_banner(0, px.x, px.y, o.notice, false);
    }
}

// Frames an autopilot run may take when --frames does not say: ten minutes of game a
// level, far more than any level needs.
int autopilot_frames(const GameOptions& o) {
    return o.levels * 10 * 60 * 60;
}

// The run's last line and exit code: the races' totals, 0 when every race was won, 3 when
// one was lost or the autopilot ran out of frames, 1 when it could not play at all.
int finish_run(const GameOptions& o, const Autopilot& pilot, RaceReport& report) {
    report.finish();
    if (!o.autopilot) {
        return report.exit_code();
    }
    if (!pilot.problem().empty()) {
        std::cerr << "rooftop-bmx: the autopilot stopped: " << pilot.problem() << "\n";
        return 1;
    }
    if (!pilot.done()) {
        std::cout << "the autopilot did not reach the results in time\n";
        return RaceReport::lost_exit_code;
    }
    return report.exit_code();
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

int run_headless(const GameOptions& options, Clock::time_point started) {
    GameOptions o = options;
    eng::InputTape replay;
    if (!take_replay(o, replay)) {
        return 2;
    }
    eng::World world;
    add_game_services(world, o, false);
    eng::InputReporter reporter(world);
    if (!o.record_file.empty()) {
        reporter.start_recording(o.seed);
    }
    add_game_scenes(world);
    const std::string save = start_progress(world);
    if (!save.empty()) {
        std::cout << save << "\n";
    }
    load_first_scene(world, o);
    const float step = eng::HeadlessRunner(world).frame_seconds();
    int frames =
        o.frames.value_or(o.autopilot ? autopilot_frames(o) : GameOptions::default_headless_frames);
    if (!o.replay_file.empty()) {
        frames = o.frames ? std::min(*o.frames, static_cast<int>(replay.frames.size()))
                          : static_cast<int>(replay.frames.size());
    }
    Autopilot pilot(o.level.value_or(1), o.levels);
    RaceReport report(std::cout);
    double first_frame = 0.0;
    int ran = 0;
    while (ran < frames && !quit_asked(world) && !(o.autopilot && pilot.done())) {
        float seconds = step;
        if (!o.replay_file.empty()) {
            reporter.play(replay.frames[static_cast<std::size_t>(ran)]);
            seconds = replay.frames[static_cast<std::size_t>(ran)].seconds;
        }
        if (o.autopilot) {
            pilot.play(world, reporter);
        }
        reporter.end_frame(seconds);
        world.tick(seconds);
        report.watch(world);
        if (ran++ == 0) {
            first_frame = ms_since(started);
        }
    }
    if (!o.record_file.empty() && !save_tape(o, reporter.tape())) {
        return 1;
    }
    const double total = ms_since(started) / 1000.0;
    std::printf("ran %d frames (%.1f s of game) in %.3f s, %.0fx real time; first frame %.1f ms "
                "after start\n",
                ran, world.time().time(), total, world.time().time() / std::max(total, 1e-9),
                first_frame);
    return finish_run(o, pilot, report);
}

int run_windowed(const GameOptions& options, Clock::time_point started) {
    GameOptions o = options;
    eng::InputTape replay;
    if (!take_replay(o, replay)) {
        return 2;
    }
    // The interface's font, pictures and sounds are made on worker threads while the
    // window and the graphics driver come up, which keeps the main thread a good while on
    // a software driver. The loading picture needs only the font, the menu the rest.
    eng::WorkerPool workers;
    const SharedFont font = workers.submit([] { return std::make_shared<const eng::FontAtlas>(); });
    std::vector<LaterSprite> sprites = paint_game_sprites(workers, font);
    const std::shared_future<GameSounds> clips = workers.submit(make_game_sounds);

    eng::World world;
    add_game_services(world, o, true);
    const std::string data_folder = world.system<eng::Application>()->persistent_data_path();
    eng::Window::Def def;
    def.settings = eng::WindowSettings::load(data_folder, world.log());
    // The scenes and the save are set up on a thread of their own while the window opens:
    // until that is done nothing else touches the world (the window and the renderer only
    // write to its log). Its pool ends before the world does.
    eng::WorkerPool world_setup(1);
    const std::shared_future<void> world_ready = world_setup.submit([&world] {
        add_game_scenes(world);
        start_progress(world);
    });
    std::string error;
    std::unique_ptr<eng::Window> window = eng::Window::open(def, world.log(), error);
    if (!window) {
        std::cerr << "rooftop-bmx: " << error << "\n";
        return 1;
    }
    eng::Renderer::Settings drawing;
    drawing.font = font.get();
    drawing.scene_later = true;
    std::unique_ptr<eng::Renderer> renderer =
        eng::Renderer::create(world.log(), error, std::move(drawing));
    if (!renderer) {
        std::cerr << "rooftop-bmx: " << error << "\n";
        return 1;
    }
    // The first picture: the loading screen, as soon as its font and program are there.
    const glm::ivec2 screen = window->drawable_size();
    renderer->draw_loading(0, screen.x, screen.y, 0.3f, "Opening the rooftops");
    window->swap();
    const double first_drawn = ms_since(started);
    if (!renderer->prepare_scene()) {
        std::cerr << "rooftop-bmx: drawing could not start: " << renderer->error() << "\n";
        return 1;
    }
    world.log().info(window->gl_description());
    add_game_sprites(renderer->textures(), std::move(sprites));

    if (auto* capture = world.system<eng::ScreenCapture>()) {
        eng::Window* w = window.get();
        capture->attach(std::make_unique<eng::RendererFrameSource>(
            *renderer, world, [w] { return w->drawable_size(); }));
    }
    eng::SoundMixer mixer;
    add_game_sounds(mixer, clips.get());
    std::unique_ptr<eng::AudioOutput> audio = eng::AudioOutput::open(mixer, world.log());
    eng::SoundSync sound(mixer, world.log());
    world_ready.get();
    load_first_scene(world, o);

    eng::EventPump pump(world, *window);
    eng::InputReporter player(world);
    const bool replaying = !o.replay_file.empty();
    pump.reporter().set_muted(replaying); // a replay ignores the player, not the window
    if (!o.record_file.empty()) {
        pump.reporter().start_recording(o.seed);
    }
    Autopilot pilot(o.level.value_or(1), o.levels);
    RaceReport report(std::cout);
    eng::FrameClock clock;
    FrameTimes times;
    int frame = 0;
    while (!pump.quit_requested() && !quit_asked(world) && (!o.frames || frame < *o.frames) &&
           (!replaying || frame < static_cast<int>(replay.frames.size()))) {
        const Clock::time_point begin = Clock::now();
        pump.pump();
        if (pump.take_focus_regained()) {
            clock.clamp_next();
        }
        float seconds = frame == 0 ? eng::FrameClock::nominal_seconds : clock.next_frame();
        if (replaying) {
            player.play(replay.frames[static_cast<std::size_t>(frame)]);
            seconds = replay.frames[static_cast<std::size_t>(frame)].seconds;
        }
        if (o.autopilot) {
            pilot.play(world, pump.reporter()); // once done, the player takes over
        }
        pump.reporter().end_frame(seconds);
        world.tick(seconds);
        report.watch(world);
        sound.sync(world);
        const glm::ivec2 px = window->drawable_size();
        renderer->draw(world, 0, px.x, px.y, world.time().delta_time());
        draw_host_overlay(world, *renderer, px);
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
    if (!o.record_file.empty() && !save_tape(o, pump.reporter().tape())) {
        return 1;
    }
    std::printf("ran %d frames at %dx%d: %d draw calls, frame time median %.2f ms, 99th percentile "
                "%.2f ms; first frame drawn %.1f ms after start\n",
                frame, window->drawable_size().x, window->drawable_size().y,
                renderer->stats().draw_calls, times.percentile(0.5), times.percentile(0.99),
                first_drawn);
    report.finish();
    if (!pilot.problem().empty()) {
        std::cerr << "rooftop-bmx: the autopilot stopped: " << pilot.problem() << "\n";
    }
    return 0;
}
