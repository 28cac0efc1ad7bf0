#include "app/GameRun.h"

#include "app/Autopilot.h"
#include "app/GameSounds.h"
#include "app/GameSprites.h"
#include "app/GameWorld.h"
#include "app/LevelFileRide.h"
#include "app/LevelStart.h"
#include "app/RaceReport.h"
#include "app/RunTape.h"
#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/DesktopJavaHost.h"
#include "engine/app/PlayerNotice.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "engine/gfx/FontAtlas.h"
#include "engine/gfx/Framebuffer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererFrameSource.h"
#include "engine/platform/ControllerMappingFile.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/FrameTimeStats.h"
#include "engine/platform/InputReporter.h"
#include "engine/platform/InputTape.h"
#include "engine/platform/Window.h"
#include "engine/render/ScreenCapture.h"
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

// The first scene: the menu, or with --level N that level's race straight away, as if
// chosen on the level page (the autopilot goes there through the menu), or the race of
// --level-file. False, with the
// reason printed, when the level is locked.
bool load_first_scene(eng::World& world, const GameOptions& o, LevelFileRide* ride) {
    if (ride != nullptr) {
        ride->start(world);
        return true;
    }
    if (!o.level || o.autopilot) {
        world.scenes().load(UIScene::Name);
        return true;
    }
    if (const std::string refused = StartChosenLevel(world, *o.level); !refused.empty()) {
        std::cerr << "rooftop-bmx: " << refused << "\n";
        return false;
    }
    return true;
}

// --level-file FILE read, or nullptr without one; false, with every problem of the file
// printed, when it does not read.
bool open_level_file(const GameOptions& o, std::unique_ptr<LevelFileRide>& ride) {
    if (o.level_file.empty()) {
        return true;
    }
    ride = std::make_unique<LevelFileRide>(o.level_file);
    const std::vector<LevelFile::Problem> problems = ride->load();
    for (const LevelFile::Problem& problem : problems) {
        std::cerr << problem.ToString() << "\n";
    }
    return problems.empty();
}

// The last edit of a watched level file that did not read, near the top of the screen
// until an edit reads again.
void draw_level_file_error(const LevelFileRide* ride, eng::Renderer& renderer, glm::ivec2 px) {
    if (ride != nullptr && !ride->error().empty()) {
        renderer.draw_banner(0, px.x, px.y, ride->error(), false, true);
    }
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

// What the player must hear of (a save that failed), in a box near the top of whatever
// page is up.
void draw_player_notice(eng::World& world, eng::Renderer& renderer, glm::ivec2 px) {
    const auto* notice = world.system<eng::PlayerNotice>();
    if (notice != nullptr && !notice->showing().empty()) {
        renderer.draw_banner(0, px.x, px.y, notice->showing(), false, true);
    }
}

// window.cfg is the player's file too: it is written only when the window's settings
// differ from what it holds, and then merged into it.
void save_window_settings(const eng::Window& window, eng::WindowSettings& saved,
                          const std::string& data_folder, eng::Log& log) {
    if (window.settings() != saved && window.settings().save(data_folder, log)) {
        saved = window.settings();
    }
}

// The last frame as a PNG, written the safe way (a temporary renamed into place, so a
// full disk leaves no empty picture under the name); false with the reason said.
bool save_screenshot(eng::World& world, eng::Renderer& renderer, const eng::Window& window,
                     const std::string& path) {
    const glm::ivec2 px = window.drawable_size();
    eng::PixelImage image;
    image.width = px.x;
    image.height = px.y;
    image.rgba = renderer.capture(world, px.x, px.y);
    if (!image.is_valid()) {
        std::cerr << "rooftop-bmx: the screenshot could not be taken: the driver gave no "
                     "picture of "
                  << px.x << " x " << px.y << " pixels\n";
        return false;
    }
    const eng::WriteResult written = eng::ScreenCapture::write_png(image, path);
    if (!written) {
        std::cerr << "rooftop-bmx: the screenshot was not saved: " << written.error << "\n";
    }
    return written.ok;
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

} // namespace

int run_headless(const GameOptions& options, Clock::time_point started) {
    GameOptions o = options;
    RunTape tape;
    if (const std::optional<int> stop = tape.load(o)) {
        return *stop;
    }
    std::unique_ptr<LevelFileRide> ride;
    if (!open_level_file(o, ride)) {
        return 1;
    }
    eng::World world;
    add_game_services(world, o, false);
    eng::InputReporter reporter(world);
    tape.start(world, reporter, o, eng::InputTape::Screen::None);
    add_game_scenes(world, ride ? ride->library() : nullptr);
    const std::string save = start_progress(world);
    if (!save.empty()) {
        std::cout << save << "\n";
    }
    if (!load_first_scene(world, o, ride.get())) {
        return 1;
    }
    const float step = eng::HeadlessRunner(world).frame_seconds();
    int frames =
        o.frames.value_or(o.autopilot ? autopilot_frames(o) : GameOptions::default_headless_frames);
    if (tape.replaying()) {
        frames = o.frames ? std::min(*o.frames, tape.frames()) : tape.frames();
    }
    Autopilot pilot(o.level.value_or(1), o.levels);
    RaceReport report(std::cout);
    tape.listen(report);
    double first_frame = 0.0;
    int ran = 0;
    while (ran < frames && !quit_asked(world) && !(o.autopilot && pilot.done())) {
        float seconds = step;
        if (tape.replaying()) {
            reporter.play(tape.frame(ran));
            seconds = tape.frame(ran).seconds;
        }
        if (o.autopilot) {
            pilot.play(world, reporter);
        }
        // A watched level file is looked at once a second of game.
        if (ride && o.watch && ran % 60 == 59) {
            ride->check(world);
        }
        reporter.end_frame(seconds);
        world.tick(seconds);
        if (ride) {
            ride->after_frame(world);
        }
        report.watch(world);
        const bool on_course = tape.frame_done(ran, world.time().time());
        if (ran++ == 0) {
            first_frame = ms_since(started);
        }
        if (!on_course) {
            break;
        }
    }
    if (const std::optional<int> stop = tape.finish(o, ran)) {
        return *stop;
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
    RunTape tape;
    if (const std::optional<int> stop = tape.load(o)) {
        return *stop;
    }
    std::unique_ptr<LevelFileRide> ride;
    if (!open_level_file(o, ride)) {
        return 1;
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
    const std::shared_future<void> world_ready = world_setup.submit([&world, &ride] {
        add_game_scenes(world, ride ? ride->library() : nullptr);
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
    world.log().info(window->gl_description());
    add_game_sprites(renderer->textures(), std::move(sprites));
    eng::SoundMixer mixer;
    add_game_sounds(mixer, clips.get());
    std::unique_ptr<eng::AudioOutput> audio = eng::AudioOutput::open(mixer, world.log());
    eng::SoundSync sound(mixer, world.log());

    world_ready.get(); // the world is the main thread's again
    if (auto* capture = world.system<eng::ScreenCapture>()) {
        eng::Window* w = window.get();
        capture->attach(std::make_unique<eng::RendererFrameSource>(
            *renderer, world, [w] { return w->drawable_size(); }));
    }
    if (!load_first_scene(world, o, ride.get())) {
        return 1;
    }

    eng::EventPump pump(world, *window);
    // The player's own pad mappings, before the first pump opens any controller.
    eng::ControllerMappingFile::Install(data_folder, world.log());
    eng::InputReporter player(world);
    const bool replaying = tape.replaying();
    pump.reporter().set_muted(replaying); // a replay ignores the player, not the window
    tape.start(world, pump.reporter(), o,
               def.settings.fullscreen ? eng::InputTape::Screen::Fullscreen
                                       : eng::InputTape::Screen::Windowed);
    eng::WindowSettings saved_settings = def.settings; // what window.cfg holds
    Autopilot pilot(o.level.value_or(1), o.levels);
    RaceReport report(std::cout);
    tape.listen(report);
    eng::FrameClock clock;
    eng::FrameTimeStats times;                        // every frame of the run, in fixed memory
    eng::FrameTimeStats race_times;                   // the frames that drew the race alone
    int race_draw_calls = 0;                          // the most a race frame took
    Clock::time_point looked_at_level = Clock::now(); // a watched level file, once a second
    int frame = 0;
    while (!pump.quit_requested() && !quit_asked(world) && (!o.frames || frame < *o.frames) &&
           (!replaying || frame < tape.frames())) {
        const Clock::time_point begin = Clock::now();
        pump.pump();
        if (pump.take_focus_regained()) {
            clock.clamp_next();
        }
        float seconds = frame == 0 ? eng::FrameClock::nominal_seconds : clock.next_frame();
        if (replaying) {
            player.play(tape.frame(frame));
            seconds = tape.frame(frame).seconds;
        }
        if (o.autopilot) {
            pilot.play(world, pump.reporter()); // once done, the player takes over
        }
        if (ride && o.watch && begin - looked_at_level >= std::chrono::seconds(1)) {
            looked_at_level = begin;
            ride->check(world);
        }
        pump.reporter().end_frame(seconds);
        world.tick(seconds);
        if (ride) {
            ride->after_frame(world);
        }
        report.watch(world);
        const bool on_course = tape.frame_done(frame, world.time().time());
        sound.sync(world);
        const glm::ivec2 px = window->drawable_size();
        renderer->draw(world, 0, px.x, px.y, world.time().delta_time());
        const bool drew_race = world.scenes().active_name() == RaceSceneBuilder::SceneName;
        draw_host_overlay(world, *renderer, px);
        draw_player_notice(world, *renderer, px);
        draw_level_file_error(ride.get(), *renderer, px);
        window->swap();
        // The 3D programs build after the first frame unless it needed them already, so a
        // driver that cannot build them is still told at start.
        if (frame == 0 && !renderer->prepare_scene()) {
            std::cerr << "rooftop-bmx: drawing could not start: " << renderer->error() << "\n";
            return 1;
        }
        if (pump.take_settings_changed()) {
            save_window_settings(*window, saved_settings, data_folder, world.log());
        }
        const double took = ms_since(begin);
        times.add(took);
        if (drew_race) {
            race_times.add(took);
            race_draw_calls = std::max(race_draw_calls, renderer->stats().draw_calls);
        }
        ++frame;
        if (!on_course) {
            break;
        }
    }
    if (!o.screenshot.empty() && !save_screenshot(world, *renderer, *window, o.screenshot)) {
        return 1;
    }
    save_window_settings(*window, saved_settings, data_folder, world.log());
    if (const std::optional<int> stop = tape.finish(o, frame)) {
        return *stop;
    }
    std::printf("ran %d frames at %dx%d: %d draw calls, frame time median %.2f ms, 99th percentile "
                "%.2f ms; first frame drawn %.1f ms after start\n",
                frame, window->drawable_size().x, window->drawable_size().y,
                renderer->stats().draw_calls, times.percentile(0.5), times.percentile(0.99),
                first_drawn);
    if (race_times.count() > 0) {
        std::printf("race frames %llu: median %.2f ms, 99th percentile %.2f ms, at most %d draw "
                    "calls\n",
                    static_cast<unsigned long long>(race_times.count()), race_times.percentile(0.5),
                    race_times.percentile(0.99), race_draw_calls);
    }
    report.finish();
    if (!pilot.problem().empty()) {
        std::cerr << "rooftop-bmx: the autopilot stopped: " << pilot.problem() << "\n";
    }
    return 0;
}
