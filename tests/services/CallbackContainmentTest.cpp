// Every callback the engine makes into game code is contained: a handler that throws is
// logged, the frame goes on, and the reports after it in the same frame still arrive.
#include "engine/app/HostMessageQueue.h"
#include "engine/core/World.h"
#include "engine/input/WindowFocus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The screen that owns the handlers, as a menu owns its buttons' handlers.
class Screen final : public eng::Component {};

struct Scene {
    eng::World world;
    eng::UiInput& ui = world.add_system<eng::UiInput>();
    eng::WindowFocus& focus = world.add_system<eng::WindowFocus>();
    eng::HostMessageQueue& host = world.add_system<eng::HostMessageQueue>();
    Screen& screen = world.create("Screen").add_component<Screen>();
    std::vector<std::string> heard;
    std::vector<std::string> errors;

    Scene() {
        world.log().set_sink([this](std::string_view level, std::string_view line) {
            if (level == "error") {
                errors.emplace_back(line);
            }
        });
    }
    template <class Widget> Widget& widget(const std::string& name) {
        return world.create(name).add_component<Widget>();
    }
};

using Fail = std::function<void()>;

// One kind of engine callback: `arrange` binds `fail` as a handler and, after it, a sound
// handler that notes "after"; both are due in the next frame. `where` is what the log line
// must name.
struct Source {
    const char* name;
    const char* where;
    std::function<void(Scene&, const Fail& fail)> arrange;
};

void PrintTo(const Source& source, std::ostream* out) {
    *out << source.name;
}

const Source kSources[] = {
    {"ButtonClick", "\"Play\"",
     [](Scene& s, const Fail& fail) {
         // A failing click, then another tap reported for the same frame.
         auto& play = s.widget<eng::Button>("Play");
         auto& back = s.widget<eng::Button>("Back");
         play.on_click.add_listener(s.screen, fail);
         back.on_click.add_listener(s.screen, [&s] { s.heard.push_back("after"); });
         s.ui.tap(play);
         s.ui.tap(back);
     }},
    {"SecondHandlerOfOneClick", "\"Play\"",
     [](Scene& s, const Fail& fail) {
         auto& play = s.widget<eng::Button>("Play");
         play.on_click.add_listener(s.screen, fail);
         play.on_click.add_listener(s.screen, [&s] { s.heard.push_back("after"); });
         s.ui.tap(play);
     }},
    {"SwitchChange", "\"Sound\"",
     [](Scene& s, const Fail& fail) {
         auto& sound = s.widget<eng::Toggle>("Sound");
         auto& music = s.widget<eng::Toggle>("Music");
         sound.on_value_changed.add_listener(s.screen, [fail](bool) { fail(); });
         music.on_value_changed.add_listener(s.screen, [&s](bool) { s.heard.push_back("after"); });
         s.ui.tap(sound);
         s.ui.tap(music);
     }},
    {"WindowFocus", "window focus handler of \"Screen\"",
     [](Scene& s, const Fail& fail) {
         s.focus.add_listener(s.screen, [fail](bool) { fail(); });
         s.focus.add_listener(
             s.screen, [&s](bool focused) { s.heard.push_back(focused ? "gained" : "after"); });
         s.focus.report(false);
     }},
    {"HostMessage", "\"Screen\".Fail",
     [](Scene& s, const Fail& fail) {
         s.host.add_operation(s.screen, "Fail", [fail](const std::string&) { fail(); });
         s.host.add_operation(s.screen, "Note",
                              [&s](const std::string& arg) { s.heard.push_back(arg); });
         s.host.post("Screen", "Fail", "");
         s.host.post("Screen", "Note", "after");
     }},
};

class Contained : public ::testing::TestWithParam<Source> {};

TEST_P(Contained, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    // A standard exception and something that is none: both are contained alike.
    const std::vector<std::pair<const char*, Fail>> throws = {
        {"std::exception", [] { throw std::runtime_error("boom"); }},
        {"int", [] { throw 7; }},
    };
    for (const auto& [kind, fail] : throws) {
        SCOPED_TRACE(kind);
        auto scene = std::make_unique<Scene>();
        GetParam().arrange(*scene, fail);
        EXPECT_NO_THROW(scene->world.tick(1.0f / 60.0f));
        EXPECT_THAT(scene->heard, ElementsAre("after")) << "the rest of the frame's reports";
        ASSERT_EQ(scene->errors.size(), 1u);
        EXPECT_THAT(scene->errors[0], HasSubstr(GetParam().where));
        EXPECT_THAT(scene->errors[0],
                    HasSubstr(std::string(kind) == "int" ? "no std::exception" : "boom"));
        EXPECT_NO_THROW(scene->world.tick(1.0f / 60.0f)) << "and the next frame runs";
    }
}

INSTANTIATE_TEST_SUITE_P(Callbacks, Contained, ::testing::ValuesIn(kSources),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
