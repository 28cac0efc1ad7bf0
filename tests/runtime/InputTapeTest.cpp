/*
 * Checks the text form of an eng::InputTape and that a recorded run replays to the same state.
 * Reports enter an InputReporter, end_frame closes them into a frame with its length, and format()
 * and parse() turn the tape into text and back. Replay hands a parsed frame to play() and then
 * ticks the world by that frame's length.
 */
#include "engine/platform/InputTape.h"
#include "app/PreviewScene.h"
#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/WindowFocus.h"
#include "engine/platform/InputReporter.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using eng::InputTape;

TEST(InputTape, EveryKindOfReportReadsBackExactly) {
    InputTape tape;
    // The largest 32-bit seed; one more is refused in the bad files below.
    tape.seed = 4294967295u;
    InputTape::Frame f;
    f.seconds = 1.0f / 60.0f; // not a short decimal: must come back bit for bit
    InputTape::Report r;
    r.kind = InputTape::Kind::KeyDown;
    r.key = eng::Key::Alpha2;
    f.reports.push_back(r);
    // Cleared before the next kind is filled in. A release line, for one, carries nothing, so a
    // path left over from the press could not come back and the tapes would differ.
    r = {};
    r.kind = InputTape::Kind::Press;
    r.toggle = true;
    r.widget = "HUD/Sound Toggle";
    f.reports.push_back(r);
    r = {};
    r.kind = InputTape::Kind::Axes;
    r.steer = -0.3333333f;
    r.throttle = 1.0f;
    r.brake = 0.1f;
    f.reports.push_back(r);
    for (auto kind : {InputTape::Kind::Release, InputTape::Kind::Cancel}) {
        r = {};
        r.kind = kind;
        f.reports.push_back(r);
    }
    r = {};
    r.kind = InputTape::Kind::Focus;
    f.reports.push_back(r);
    r = {};
    r.kind = InputTape::Kind::Pads;
    r.count = 2;
    f.reports.push_back(r);
    r = {};
    r.kind = InputTape::Kind::Fullscreen;
    r.count = 1;
    f.reports.push_back(r);
    for (auto kind : {InputTape::Kind::ButtonDown, InputTape::Kind::ButtonUp}) {
        r = {};
        r.kind = kind;
        r.button = eng::PadButton::RightShoulder;
        f.reports.push_back(r);
    }
    r = {};
    r.kind = InputTape::Kind::Drag;
    r.x = -0.1f;
    // 100000 still reads back, while 100001 is refused below.
    r.y = 100000.0f;
    f.reports.push_back(r);
    // A frame without reports but with a line of text has to survive as well.
    tape.frames = {f, InputTape::Frame{0.25f, {}, {"level 1: checkpoint 1 at 6.42 s"}}};
    const InputTape::Parsed back = InputTape::parse(tape.format());
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.tape, tape);
}

// A stall while recording (a suspended process, a debugger) is one frame as long as the
// world runs, so the tape still reads back and replays; a NaN frame ran as 0.
TEST(InputTape, LongFramesAreRecordedAsTheWorldRunsThem) {
    eng::World world;
    eng::InputReporter reporter(world);
    reporter.start_recording(3);
    // 11 and 3600 are cut to 0.25, NaN and -1 become 0, and 0.1 is kept. Parsing refuses a frame
    // over 10 seconds, a negative one or NaN, so a tape holding the raw lengths could not be read
    // back.
    for (float seconds : {11.0f, 3600.0f, std::nanf(""), -1.0f, 0.1f}) {
        reporter.end_frame(seconds);
    }
    const InputTape::Parsed back = InputTape::parse(reporter.tape().format());
    ASSERT_TRUE(back.ok) << back.error;
    std::vector<float> lengths;
    for (const InputTape::Frame& f : back.tape.frames) {
        lengths.push_back(f.seconds);
    }
    EXPECT_EQ(lengths, (std::vector<float>{0.25f, 0.25f, 0.0f, 0.0f, 0.1f}));
}

// A tape is a file anyone may hand to --replay: each bad line is refused with its number.
TEST(InputTape, BadFilesAreRefusedNamingTheLine) {
    struct Case {
        const char* text;
        const char* complaint;
    };
    // The complaint is looked for inside the error text, so it may be just the start of the
    // message. A case with a bad line needs no end line, because the bad line is refused before
    // the missing end is noticed.
    const Case cases[] = {
        {"", "the file is empty"},
        {"rooftop-bmx input 3\n", "line 1: not an input recording"}, // newer format
        {"rooftop-bmx input 2\nkey+ W\n", "line 2: a report before the first frame"},
        {"rooftop-bmx input 2\nframe 11\n", "line 2: frame needs its length"}, // over 10 s
        {"rooftop-bmx input 2\nframe -0.1\n", "line 2: frame needs"},
        {"rooftop-bmx input 2\nframe nan\n", "line 2: frame needs"},
        {"rooftop-bmx input 2\nframe 0.1\nkey+ Hyper\n", "line 3: unknown key"},
        {"rooftop-bmx input 2\nframe 0.1\nkey+ Unknown\n", "line 3: unknown key"},
        {"rooftop-bmx input 2\nframe 0.1\nbutton+ Turbo\n", "line 3: unknown controller button"},
        {"rooftop-bmx input 2\nframe 0.1\nbutton- Unknown\n", "line 3: unknown controller"},
        // The axes lines hold the triggers' buttons; a line of their own would fight them.
        {"rooftop-bmx input 2\nframe 0.1\nbutton+ LeftTrigger\n", "line 3: a trigger's button"},
        {"rooftop-bmx input 2\nframe 0.1\naxes 2 0 0\n", "line 3: axes needs"},
        {"rooftop-bmx input 2\nframe 0.1\naxes 0 0\n", "line 3: axes needs"},
        {"rooftop-bmx input 2\nframe 0.1\npress Image HUD\n",
         "line 3: press needs Button or Toggle"},
        {"rooftop-bmx input 2\nframe 0.1\npress Button \n", "line 3: press needs an object path"},
        {"rooftop-bmx input 2\nframe 0.1\nrelease now\n", "line 3: release takes nothing"},
        // Found by the fuzzer: a path ending in carriage returns lost one on every read.
        {"rooftop-bmx input 2\nframe 0.1\npress Button HUD/Go\r\r\n",
         "line 3: press needs an object path of printable"},
        {"rooftop-bmx input 2\nframe 0.1\nfocus 2\n", "line 3: focus needs 0 or 1"},
        {"rooftop-bmx input 2\nframe 0.1\nfullscreen 2\n", "line 3: fullscreen needs 0 or 1"},
        {"rooftop-bmx input 2\nframe 0.1\npads 17\n", "line 3: pads needs"},
        {"rooftop-bmx input 2\nframe 0.1\ndrag 1\n", "line 3: drag needs"},
        {"rooftop-bmx input 2\nframe 0.1\ndrag 1 inf\n", "line 3: drag needs"},
        {"rooftop-bmx input 2\nframe 0.1\ndrag 1 100001\n", "line 3: drag needs"},
        {"rooftop-bmx input 2\nseed 1\nseed 2\n", "line 3: seed comes once"},
        {"rooftop-bmx input 2\nframe 0.1\nseed 2\n", "line 3: seed comes once"},
        {"rooftop-bmx input 2\nseed 4294967296\n", "line 2: seed comes once"},
        {"rooftop-bmx input 2\nframe 0.1\njump\n", "line 3: unknown report \"jump\""},
        {"rooftop-bmx input 1\nseed 1\nend 0\n", "line 1: recorded by an older version"},
        {"rooftop-bmx input 2\nframe 0.1\n", "line 2: the tape stops without its end line"},
        {"rooftop-bmx input 2\nframe 0.1\nend 2\n", "line 3: the end line says 2 frames"},
        {"rooftop-bmx input 2\nend 0\nframe 0.1\n", "line 3: nothing may follow the end"},
        {"rooftop-bmx input 2\nresult level 1\nend 0\n", "line 2: result needs a frame"},
        {"rooftop-bmx input 2\nframe 0.1\nlevel 2\nend 1\n", "line 3: level comes once"},
        {"rooftop-bmx input 2\nlevel 0\nend 0\n", "line 2: level needs menu or a level"},
        {"rooftop-bmx input 2\nscreen big\nend 0\n", "line 2: screen needs none"},
        {"rooftop-bmx input 2\nfiles a\nfiles b\nend 0\n", "line 3: files comes once"},
    };
    for (const Case& c : cases) {
        const InputTape::Parsed p = InputTape::parse(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_NE(p.error.find(c.complaint), std::string::npos) << c.text << " -> " << p.error;
    }
}

// A world with the preview scene's buttons, fed through a reporter.
struct TapedRun {
    // world is declared first, so it is built before the reporter that is given it and destroyed
    // after it. The reporter exists before the constructor body adds the systems, so it cannot
    // pick them up when it is built.
    eng::World world;
    PreviewScene scene;
    eng::InputReporter reporter{world};
    TapedRun() {
        world.add_system<eng::Input>();
        world.add_system<eng::Gamepad>();
        world.add_system<eng::WindowFocus>();
        world.add_system<eng::UiInput>();
        world.add_system<eng::RenderSettings>();
        build_preview_scene(world, &scene);
    }
    // Gathers what the test's reports change into one string, so two runs can be compared frame by
    // frame. std::to_string prints six decimals, which is how closely steer and time are compared.
    std::string state() const {
        const auto& in = *world.system<eng::Input>();
        return std::to_string(scene.go_clicks) + " " + std::to_string(scene.pause_clicks) + " " +
               (scene.sound_toggle->is_on() ? "on " : "off ") +
               (in.held(eng::Key::W) ? "W " : "- ") +
               std::to_string(world.system<eng::Gamepad>()->steer()) + " " +
               (world.system<eng::WindowFocus>()->focused() ? "focused " : "away ") +
               std::to_string(world.time().time());
    }
};

TEST(InputTape, RecordedRunReplaysToTheSameState) {
    TapedRun recorded;
    recorded.reporter.start_recording(7);
    std::vector<std::string> states;
    // With unequal lengths, a replay at a fixed step would show up in the time within the state.
    const float lengths[] = {1 / 60.0f, 1 / 30.0f, 0.02f, 1 / 60.0f, 0.1f, 1 / 60.0f, 1 / 60.0f};
    for (int i = 0; i < 7; ++i) {
        eng::InputReporter& r = recorded.reporter;
        switch (i) {
        // The press is in this frame and the release in the next, so the replay has to carry the
        // hold across frames to get the click.
        case 1:
            r.press(*recorded.scene.go_button);
            break;
        case 2:
            r.release();
            r.key(eng::Key::W, true);
            break;
        // Press and release within one frame have to replay in that order to flip the toggle.
        case 3:
            r.press(*recorded.scene.sound_toggle);
            r.release();
            r.pads(1);
            r.axes(-0.5f, 1, 0);
            break;
        // W is still held when the focus goes, and its key-up comes after the focus is back.
        case 4:
            r.focus(false);
            r.press(*recorded.scene.pause_button);
            r.cancel();
            break;
        case 5:
            r.focus(true);
            r.key(eng::Key::W, false);
            break;
        default:
            break;
        }
        // end_frame comes before the tick: the reports belong to the frame whose tick handles
        // them, the order the replay loop keeps with play() and tick().
        r.end_frame(lengths[i]);
        recorded.world.tick(lengths[i]);
        states.push_back(recorded.state());
    }
    EXPECT_EQ(recorded.scene.go_clicks, 1);
    EXPECT_EQ(recorded.scene.pause_clicks, 0) << "the cancelled press";

    // The tape goes through its text form, so the replay gets what a file would carry and not the
    // objects in memory.
    const InputTape::Parsed tape = InputTape::parse(recorded.reporter.tape().format());
    ASSERT_TRUE(tape.ok) << tape.error;
    EXPECT_EQ(tape.tape.seed, 7u);
    // A second world that shares nothing with the first. States are compared for each frame, so a
    // difference that evens out by the end still fails.
    TapedRun replayed;
    std::vector<std::string> again;
    for (const InputTape::Frame& f : tape.tape.frames) {
        replayed.reporter.play(f);
        replayed.world.tick(f.seconds);
        again.push_back(replayed.state());
    }
    EXPECT_EQ(again, states);
}

TEST(InputTape, TapOnAWidgetThatIsNotThereIsSkippedAndLogged) {
    TapedRun run;
    std::vector<std::string> lines;
    run.world.log().set_sink([&](std::string_view, std::string_view l) { lines.emplace_back(l); });
    InputTape::Frame f;
    InputTape::Report r;
    r.kind = InputTape::Kind::Press;
    r.widget = "HUD/NoSuchButton";
    f.reports = {r};
    run.reporter.play(f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("HUD/NoSuchButton"), std::string::npos);
    // The lookup does find a path that exists, so the skip above comes from the name and not from
    // the search.
    EXPECT_EQ(eng::InputReporter::find_path(run.world, "HUD/GoButton"),
              &run.scene.go_button->game_object());
}

} // namespace
