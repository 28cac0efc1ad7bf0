/*
 * Feeds SDL events to an eng::EventPump and checks what comes out in the world's systems, the
 * window and the preview scene's widgets. The fixture tests push events into SDL's queue and then
 * run frame(), which pumps before it ticks, so a report made by the pump is handled by the tick
 * that follows it. The last test needs no fixture: it opens a window with no display to reach and
 * reads the error text.
 */
#include "engine/platform/EventPump.h"
#include "app/PreviewScene.h"
#include "engine/app/Application.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenMode.h"
#include "engine/input/WindowFocus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"
#include "tests/runtime/GlFixture.h"

#include <SDL.h>

#include <cstdlib>

namespace {

// The world, window and renderer come from GlFixture. The systems and the scene are in place
// before the pump is built, except ScreenMode, which the tests that need it add themselves.
class EventPumpTest : public rbtest::GlFixture {
protected:
    PreviewScene scene;
    std::unique_ptr<eng::EventPump> pump;
    std::vector<std::string> lines;

    void SetUp() override {
        GlFixture::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns from that function alone, so it has
        // to be asked about here. Without this return, a null window could be dereferenced below.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        world.add_system<eng::Input>();
        world.add_system<eng::WindowFocus>();
        world.add_system<eng::Gamepad>();
        world.add_system<eng::Application>(world.log());
        world.log().set_sink(
            [this](std::string_view, std::string_view l) { lines.emplace_back(l); });
        build_preview_scene(world, &scene);
        pump = std::make_unique<eng::EventPump>(world, *window);
        world.tick(1.0f / 60);
        pump->pump(); // whatever the window system said on opening
    }
    void TearDown() override {
        // The pump was built on the window and the world, so it goes before GlFixture closes the
        // window.
        pump.reset();
        GlFixture::TearDown();
    }
    // Pushes through SDL's own queue, as the window system's events arrive.
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        // SDL_PushEvent copies the event, so the local may go out of scope; 1 means it was queued.
        // A failed ASSERT leaves push() but not the test that called it.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // Just the scancode is filled in, with no layout symbol. The state field stays 0, which is
        // SDL_RELEASED, even for a press, so the event type alone tells the direction.
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        e.key.windowID = SDL_GetWindowID(window->sdl());
        push(e);
    }
    // A click at window pixel (x, y), origin top-left, as the mouse reports it.
    void mouse(int x, int y, bool down, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.windowID = SDL_GetWindowID(window->sdl());
        push(e);
    }
    void window_event(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        e.window.windowID = SDL_GetWindowID(window->sdl());
        push(e);
    }
    void frame() {
        pump->pump();
        world.tick(1.0f / 60);
    }
    eng::Input& input() { return *world.system<eng::Input>(); }
};

TEST_F(EventPumpTest, DrivingKeysAndBackKeyReachInput) {
    struct Row {
        SDL_Scancode code;
        eng::Key key;
    };
    const Row rows[] = {
        {SDL_SCANCODE_W, eng::Key::W},           {SDL_SCANCODE_A, eng::Key::A},
        {SDL_SCANCODE_S, eng::Key::S},           {SDL_SCANCODE_D, eng::Key::D},
        {SDL_SCANCODE_UP, eng::Key::Up},         {SDL_SCANCODE_LEFT, eng::Key::Left},
        {SDL_SCANCODE_ESCAPE, eng::Key::Escape}, {SDL_SCANCODE_2, eng::Key::Alpha2}};
    // Three frames for a key: the press, a repeat that leaves it held without a second press, and
    // the release. The key is up again before the next row starts.
    for (const Row& r : rows) {
        key(r.code, true);
        frame();
        EXPECT_TRUE(input().pressed(r.key)) << SDL_GetScancodeName(r.code);
        key(r.code, true, true); // key repeat: not a new press
        frame();
        EXPECT_FALSE(input().pressed(r.key));
        EXPECT_TRUE(input().held(r.key));
        key(r.code, false);
        frame();
        EXPECT_TRUE(input().released(r.key));
    }
}

TEST_F(EventPumpTest, F11TogglesFullscreenAndAsksToSave) {
    const bool before = window->fullscreen();
    // Down and up arrive in one pump and must flip the mode once: the release must not flip it
    // back.
    key(SDL_SCANCODE_F11, true);
    key(SDL_SCANCODE_F11, false);
    frame();
    EXPECT_NE(window->fullscreen(), before);
    EXPECT_TRUE(pump->take_settings_changed());
    EXPECT_FALSE(pump->take_settings_changed());
}

TEST_F(EventPumpTest, ScreenModeIsReportedAndItsRequestCarriedOut) {
    // ScreenMode joins the world after the pump was built, so the pump has to pick it up later.
    auto& mode = world.add_system<eng::ScreenMode>();
    mode.request_fullscreen(!window->fullscreen());
    EXPECT_FALSE(mode.request_pending()) << "no window has reported yet: nothing to ask";
    frame();
    ASSERT_TRUE(mode.available());
    EXPECT_EQ(mode.fullscreen(), window->fullscreen());
    EXPECT_FALSE(pump->take_settings_changed());

    // The request is carried out within one frame(): the window switches and the new mode is
    // reported back to ScreenMode.
    const bool wanted = !window->fullscreen();
    mode.request_fullscreen(wanted);
    frame();
    EXPECT_EQ(window->fullscreen(), wanted);
    EXPECT_EQ(mode.fullscreen(), wanted);
    EXPECT_TRUE(pump->take_settings_changed()) << "a new mode is remembered";

    key(SDL_SCANCODE_F11, true);
    key(SDL_SCANCODE_F11, false);
    frame();
    EXPECT_EQ(mode.fullscreen(), !wanted) << "F11 is reported too";
}

// A change of the screen goes on the tape (F11 as much as the switch), and played back
// into a replayed screen it shows there, whatever the replaying window does.
TEST_F(EventPumpTest, ScreenChangesAreRecordedAndPlayBack) {
    auto& mode = world.add_system<eng::ScreenMode>();
    pump->reporter().start_recording(1);
    frame();
    // Recording is already on during the frame above, yet the list below holds one entry, so
    // reporting a mode that has not changed puts nothing on the tape.
    const bool was = window->fullscreen();
    key(SDL_SCANCODE_F11, true);
    key(SDL_SCANCODE_F11, false);
    frame();
    pump->reporter().end_frame(1.0f / 60); // what this pump reported belongs to a frame
    std::vector<int> recorded;
    for (const eng::InputTape::Frame& f : pump->reporter().tape().frames) {
        for (const eng::InputTape::Report& r : f.reports) {
            if (r.kind == eng::InputTape::Kind::Fullscreen) {
                recorded.push_back(r.count);
            }
        }
    }
    EXPECT_EQ(recorded, std::vector<int>{was ? 0 : 1});

    // Playback starts from the mode the recording started in. A second reporter then plays the
    // change into the same world, so mode has to flip without any key or window event.
    mode.play_back(true, was);
    eng::InputReporter player(world);
    eng::InputTape::Frame played;
    played.reports.push_back({});
    played.reports.back().kind = eng::InputTape::Kind::Fullscreen;
    played.reports.back().count = was ? 0 : 1;
    player.play(played);
    EXPECT_EQ(mode.fullscreen(), !was);
    frame(); // this window reports its own screen: the recorded one stays
    EXPECT_EQ(mode.fullscreen(), !was);
}

TEST_F(EventPumpTest, ClickOnAButtonAndSlideOffCancels) {
    // The go button: bottom right, centred 120 in and 90 up, in the 1280 x 720 window.
    mouse(1160, 720 - 90, true);
    frame();
    EXPECT_EQ(scene.go_clicks, 0) << "acts when the finger lifts";
    mouse(1165, 720 - 95, false);
    frame();
    EXPECT_EQ(scene.go_clicks, 1);
    mouse(1160, 720 - 90, true);
    mouse(640, 360, false); // lifted away from the button
    frame();
    EXPECT_EQ(scene.go_clicks, 1);
    // SDL also sends a touch as mouse events marked SDL_TOUCH_MOUSEID. Finger events already do
    // the tapping, so counting these as well would make one tap click twice.
    mouse(1160, 720 - 90, true, SDL_TOUCH_MOUSEID); // SDL's copy of a touch
    mouse(1160, 720 - 90, false, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_EQ(scene.go_clicks, 1);
}

// A finger held on a widget reports where it is on it, once per pump; moves with nothing
// held report nothing.
TEST_F(EventPumpTest, MovesWhileHeldReportThePlaceOnTheWidget) {
    auto* ui = world.system<eng::UiInput>();
    ASSERT_TRUE(ui);
    auto motion = [&](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.windowID = SDL_GetWindowID(window->sdl());
        push(e);
    };
    motion(1160, 720 - 90);
    frame();
    EXPECT_FALSE(ui->pointer(*scene.go_button));
    mouse(1160, 720 - 90, true);
    frame();
    ASSERT_TRUE(ui->pointer(*scene.go_button)) << "the press itself says where";
    EXPECT_NEAR(glm::length(*ui->pointer(*scene.go_button)), 0.0f, 1.5f);
    motion(1000, 720 - 50); // several moves in one pump: the last counts
    motion(1200, 720 - 110);
    frame();
    // The place is measured from the button's centre at (1160, 630). The last move was to (1200,
    // 610), so it is 40 to the right and 20 up, as window y runs down and the widget's runs up.
    // The first move would have given (-160, -40).
    const std::optional<glm::vec2> at = ui->pointer(*scene.go_button);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 40.0f, 1.5f);
    EXPECT_NEAR(at->y, 20.0f, 1.5f) << "up the screen is positive";
    // A move and the lift in the same pump: the move must not leave a pointer behind. The lift is
    // off the button, so it does not click.
    motion(1190, 720 - 100);
    mouse(640, 360, false);
    frame();
    EXPECT_FALSE(ui->pointer(*scene.go_button)) << "lifted";
    EXPECT_EQ(scene.go_clicks, 0);
}

TEST_F(EventPumpTest, FingerTapsUseTheWholeWindow) {
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        // Finger positions are fractions of the window with y running down, so pixel (1230, 110)
        // is sent as about (0.961, 0.153). Down and up go into one pump and still make a full tap.
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = (1280.0f - 50.0f) / 1280.0f; // the pause button, top right
        e.tfinger.y = 110.0f / 720.0f;
        push(e);
    }
    frame();
    EXPECT_EQ(scene.pause_clicks, 1);
    const bool was_on = scene.sound_toggle->is_on();
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = 150.0f / 1280.0f;
        e.tfinger.y = (720.0f - 60.0f) / 720.0f;
        push(e);
    }
    frame();
    EXPECT_NE(scene.sound_toggle->is_on(), was_on);
}

TEST_F(EventPumpTest, FocusLossIsReportedAndLetsGoOfHeldKeys) {
    std::vector<bool> heard;
    auto& listener = world.create("race").add_component<eng::Toggle>(); // any component owns it
    world.system<eng::WindowFocus>()->add_listener(listener, [&](bool f) { heard.push_back(f); });
    key(SDL_SCANCODE_W, true);
    frame();
    ASSERT_TRUE(input().held(eng::Key::W));
    // No key-up for W is ever pushed, so the focus loss itself has to end the hold.
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(input().held(eng::Key::W)) << "its release happened in another window";
    EXPECT_FALSE(pump->take_focus_regained());
    window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(pump->take_focus_regained()) << "the loop clamps the next frame's length";
}

TEST_F(EventPumpTest, ControllerHotPlugByIndexAndInstanceId) {
    // The which field is a device index in an added event but an instance id in a removed one. The
    // first must fail to open with a log line, and the second must change nothing.
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 99; // a device index nobody has
    push(added);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 12345; // an instance id never opened
    push(removed);
    frame();
    EXPECT_EQ(pump->controllers(), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("controller not opened"), std::string::npos);
    EXPECT_EQ(world.system<eng::Gamepad>()->connected(), 0);
}

// Controller buttons are the engine's own input, not keys: on the tape when recording,
// kept from the game while a replay mutes the player, and let go of when the focus leaves.
TEST_F(EventPumpTest, ControllerButtonsGoThroughTheReporter) {
    const auto button = [this](SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        push(e);
    };
    pump->reporter().start_recording(3);
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    // frame() is written out here because end_frame has to close the recorded frame after the pump
    // has reported and before the tick.
    pump->pump();
    pump->reporter().end_frame(1.0f / 60);
    world.tick(1.0f / 60);
    EXPECT_TRUE(input().pressed(eng::PadButton::A));
    EXPECT_TRUE(input().held(eng::PadButton::DPadLeft));
    EXPECT_FALSE(input().held(eng::Key::Return)) << "A is no longer a key";
    EXPECT_NE(pump->reporter().tape().format().find("button+ DPadLeft"), std::string::npos);

    pump->reporter().set_muted(true);
    button(SDL_CONTROLLER_BUTTON_A, false);
    frame();
    EXPECT_TRUE(input().held(eng::PadButton::A)) << "a muted reporter lets nothing through";
    // Unmuted first, since a muted reporter would let nothing of the focus loss through. The loss
    // then has to drop both buttons, including A, whose release was swallowed.
    pump->reporter().set_muted(false);
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_FALSE(input().held(eng::PadButton::A)) << "its release happened in another window";
    EXPECT_FALSE(input().held(eng::PadButton::DPadLeft));
}

TEST_F(EventPumpTest, CloseAsksTheApplicationToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    frame();
    EXPECT_TRUE(pump->quit_requested());
    EXPECT_TRUE(world.system<eng::Application>()->quit_requested());
}

TEST(WindowWithoutDisplay, SaysSoAndNamesHeadless) {
    const char* display = std::getenv("DISPLAY");
    // Copied, since setenv may overwrite the text that getenv pointed to.
    const std::string saved = display ? display : "";
    setenv("DISPLAY", ":no-such-display", 1);
    // Naming the x11 driver keeps SDL from falling back to another one, so the bad DISPLAY makes
    // the open fail.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    eng::Log log;
    std::string error;
    auto window = eng::Window::open({}, log, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    saved.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", saved.c_str(), 1);
}

} // namespace
