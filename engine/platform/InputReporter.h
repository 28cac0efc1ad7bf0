#pragma once
#include "engine/input/Key.h"
#include "engine/input/PadButton.h"
#include "engine/platform/InputTape.h"

#include <glm/vec2.hpp>
#include <string>

namespace eng {

class Component;
class GameObject;
class World;

// The one way input enters the world's services (Input, UiInput, Gamepad, WindowFocus),
// for the window's event pump, a tape being played back and anything that plays by
// itself. While recording, every report is also written down, and end_frame() closes
// the reports of one frame with its length, so the run can be played again exactly.
class InputReporter {
public:
    explicit InputReporter(World& world) : world_(&world) {}

    void key(Key key, bool down);
    // A controller button. The triggers' buttons are not reported here: axes() holds them
    // from the trigger values (past trigger_press), so a tape of axes alone rides the same.
    void button(PadButton button, bool down);
    // A finger down on a Button or Toggle (other components are ignored), lifted, slid off.
    void press(Component& widget);
    void release();
    void cancel();
    // Where the finger holding a widget is (see UiInput::drag); outside input is clamped to
    // what a tape can hold.
    void drag(glm::vec2 offset);
    void axes(float steer, float throttle, float brake);
    void pads(int connected);
    void focus(bool focused);
    // The window went full screen or back (F11, or what the game asked for). Live, the
    // window has told ScreenMode already, so this only goes on the tape; played back, it
    // sets the recorded screen (ScreenMode::play_back).
    void fullscreen(bool on);

    // A muted reporter drops every report: a window replaying a tape ignores the player.
    void set_muted(bool muted) { muted_ = muted; }

    void start_recording(std::uint32_t seed);
    bool recording() const { return recording_; }
    // Call just before the world's tick of `seconds`: what was reported belongs to it. A
    // frame longer than the world runs (Time::max_frame_seconds) is recorded as that long.
    void end_frame(float seconds);
    // A line the run printed after the frame just ended, kept on the tape to check a replay.
    void note_result(std::string line);
    const InputTape& tape() const { return tape_; }
    InputTape& tape() { return tape_; } // the recording's header, before it is saved

    // Reports one recorded frame's inputs (not recorded again). A widget whose object
    // path names nothing in this world is skipped, and reported in the log once.
    void play(const InputTape::Frame& frame);

    // Object names from the root to `object`, '/' between.
    static std::string path_of(const GameObject& object);
    static GameObject* find_path(const World& world, const std::string& path);

private:
    void note(InputTape::Report report);
    void pull(PadButton trigger, float value, bool& down);

    World* world_; // not owned; outlives the reporter
    bool recording_ = false;
    bool muted_ = false;
    bool left_trigger_ = false, right_trigger_ = false; // held as their buttons
    int pads_ = 0;                                      // controllers connected, as reported
    InputTape tape_;
    std::vector<InputTape::Report> pending_;
};

} // namespace eng
