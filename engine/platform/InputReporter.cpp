/*
 * Hands each input report to the world's services and, while recording, writes the same report
 * down for the tape. A report method first checks for muting, then tells its service if the world
 * has one, and last passes a Report to note(). Reports gather in pending_ until end_frame() closes
 * them into one tape frame, and note_result() adds to the frame closed last. play() feeds a
 * recorded frame back through the same public methods, so state derived from reports, such as held
 * triggers and the controller count, is worked out again instead of being read from the tape.
 */
#include "engine/platform/InputReporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenMode.h"
#include "engine/input/WindowFocus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"

#include <algorithm>
#include <cmath>

namespace eng {

using Kind = InputTape::Kind;

namespace {

InputTape::Report of(Kind kind) {
    InputTape::Report r;
    r.kind = kind;
    return r;
}

} // namespace

// Without a recording the report is dropped here, so pending_ does not grow in a run that never
// calls end_frame() to any effect.
void InputReporter::note(InputTape::Report report) {
    if (recording_) {
        pending_.push_back(std::move(report));
    }
}

void InputReporter::key(Key k, bool down) {
    if (muted_) {
        return;
    }
    // The tape reader refuses a key line that reads as Unknown, and one bad line fails the whole
    // file, so none may reach the tape.
    if (k == Key::Unknown) {
        return;
    }
    // A world without this service still gets its report on the tape: what is recorded does not
    // depend on who listens.
    if (auto* input = world_->system<Input>()) {
        down ? input->press(k) : input->release(k);
    }
    InputTape::Report r;
    r.kind = down ? Kind::KeyDown : Kind::KeyUp;
    r.key = k;
    note(std::move(r));
}

void InputReporter::button(PadButton b, bool down) {
    // The reader refuses button lines for unknown buttons and for both triggers. pull() alone
    // presses and releases the triggers, which keeps their held flags in step with Input.
    if (muted_ || b == PadButton::Unknown || b == PadButton::LeftTrigger ||
        b == PadButton::RightTrigger) {
        return;
    }
    if (auto* input = world_->system<Input>()) {
        down ? input->press(b) : input->release(b);
    }
    InputTape::Report r;
    r.kind = down ? Kind::ButtonDown : Kind::ButtonUp;
    r.button = b;
    note(std::move(r));
}

// A trigger's button follows its value; nothing goes on the tape, as the values do.
void InputReporter::pull(PadButton trigger, float value, bool& down) {
    const bool wanted = pads_ > 0 && value > trigger_press; // no pad: the Gamepad reads 0
    // Only a change is passed on: a trigger held past the threshold through ten axes reports gives
    // one press, and one release when it drops back to the threshold or below.
    if (wanted == down) {
        return;
    }
    // `down` refers to left_trigger_ or right_trigger_, so the held state is kept even in a world
    // without Input.
    down = wanted;
    if (auto* input = world_->system<Input>()) {
        down ? input->press(trigger) : input->release(trigger);
    }
}

void InputReporter::press(Component& widget) {
    if (muted_) {
        return;
    }
    auto* ui = world_->system<UiInput>();
    auto* button = dynamic_cast<Button*>(&widget);
    auto* toggle = dynamic_cast<Toggle*>(&widget);
    // A press that no UiInput could take, or on another kind of component, is left off the tape as
    // well, unlike the reports whose service is merely missing.
    if (!ui || (!button && !toggle)) {
        return;
    }
    button ? ui->press(*button) : ui->press(*toggle);
    InputTape::Report r;
    r.kind = Kind::Press;
    r.toggle = toggle != nullptr;
    // A pointer means nothing in another run, so the widget goes on the tape as its object path
    // and type; play() looks both up again.
    r.widget = path_of(widget.game_object());
    note(std::move(r));
}

void InputReporter::release() {
    if (muted_) {
        return;
    }
    if (auto* ui = world_->system<UiInput>()) {
        ui->release();
    }
    note(of(Kind::Release));
}

void InputReporter::cancel() {
    if (muted_) {
        return;
    }
    if (auto* ui = world_->system<UiInput>()) {
        ui->cancel();
    }
    note(of(Kind::Cancel));
}

void InputReporter::drag(glm::vec2 offset) {
    if (muted_) {
        return;
    }
    // What the tape can hold back; NaN (no place at all) counts as the centre.
    const auto keep = [](float v) {
        constexpr float m = InputTape::max_drag_offset;
        // std::clamp cannot order a NaN, so that is tested first. Infinities and far values land
        // on the limit: 250000 becomes 100000.
        return std::isnan(v) ? 0.0f : std::clamp(v, -m, m);
    };
    // UiInput gets the same limited offset as the tape, so a replay drags to exactly where the
    // live run did.
    const glm::vec2 at{keep(offset.x), keep(offset.y)};
    if (auto* ui = world_->system<UiInput>()) {
        ui->drag(at);
    }
    InputTape::Report r;
    r.kind = Kind::Drag;
    r.x = at.x;
    r.y = at.y;
    note(std::move(r));
}

void InputReporter::axes(float steer, float throttle, float brake) {
    if (muted_) {
        return;
    }
    if (auto* pad = world_->system<Gamepad>()) {
        pad->set_axes(steer, throttle, brake);
    }
    InputTape::Report r;
    r.kind = Kind::Axes;
    // What the Gamepad keeps, so the tape holds only values it accepts back.
    const Gamepad::Axes kept = Gamepad::clamped_axes(steer, throttle, brake);
    r.steer = kept.steer;
    r.throttle = kept.throttle;
    r.brake = kept.brake;
    // The triggers follow the kept values, not the raw ones, so a replay, which only has the kept
    // values, presses and releases at the same reports.
    pull(PadButton::RightTrigger, kept.throttle, right_trigger_);
    pull(PadButton::LeftTrigger, kept.brake, left_trigger_);
    note(std::move(r));
}

void InputReporter::pads(int connected) {
    if (muted_) {
        return;
    }
    if (auto* pad = world_->system<Gamepad>()) {
        pad->set_connected(connected);
    }
    InputTape::Report r;
    r.kind = Kind::Pads;
    // The range the reader accepts for a pads line: -1 is recorded as 0 and 20 as 16.
    r.count = std::clamp(connected, 0, 16);
    // Set before the pulls below, because pull() reads pads_ to decide whether a trigger can be
    // held at all.
    pads_ = r.count;
    if (pads_ == 0) {
        // The Gamepad reads 0 once the last controller goes, and so do its triggers.
        pull(PadButton::RightTrigger, 0.0f, right_trigger_);
        pull(PadButton::LeftTrigger, 0.0f, left_trigger_);
    }
    note(std::move(r));
}

void InputReporter::focus(bool focused) {
    if (muted_) {
        return;
    }
    if (auto* f = world_->system<WindowFocus>()) {
        f->report(focused);
    }
    InputTape::Report r;
    r.kind = Kind::Focus;
    r.count = focused ? 1 : 0;
    note(std::move(r));
}

void InputReporter::fullscreen(bool on) {
    if (muted_) {
        return;
    }
    if (auto* mode = world_->system<ScreenMode>()) {
        mode->replay_report(on);
    }
    InputTape::Report r;
    r.kind = Kind::Fullscreen;
    r.count = on ? 1 : 0;
    note(std::move(r));
}

// Starts from an empty tape, header included, so the game, files, level and screen fields must be
// filled in after this call. Reports still pending from before are dropped and do not leak into
// the first frame.
void InputReporter::start_recording(std::uint32_t seed) {
    recording_ = true;
    tape_ = {};
    tape_.seed = seed;
    pending_.clear();
}

void InputReporter::end_frame(float seconds) {
    if (recording_) {
        // The tape holds the frame the world will run: a stall (a suspended process, a
        // debugger) counts as one longest frame, as in World::tick, so it plays back.
        const float ran = seconds > 0.0f ? std::min(seconds, Time::max_frame_seconds) : 0.0f;
        // Zero, negative and NaN lengths were turned into 0 above, since the reader takes only
        // finite lengths from 0 up.
        tape_.frames.push_back({ran, std::move(pending_), {}});
        // A moved-from vector holds no promised contents; clearing it makes sure the next frame
        // starts empty.
        pending_.clear();
    }
}

void InputReporter::note_result(std::string line) {
    // A line printed before the first end_frame() has no frame to belong to and is dropped; the
    // reader would refuse it too.
    if (recording_ && !tape_.frames.empty()) {
        tape_.frames.back().results.push_back(std::move(line));
    }
}

void InputReporter::play(const InputTape::Frame& frame) {
    // Reports run in recorded order, which matters within a frame: a press has to come before the
    // drag and release of the same finger.
    for (const InputTape::Report& r : frame.reports) {
        switch (r.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            key(r.key, r.kind == Kind::KeyDown);
            break;
        case Kind::ButtonDown:
        case Kind::ButtonUp:
            button(r.button, r.kind == Kind::ButtonDown);
            break;
        case Kind::Press: {
            GameObject* object = find_path(*world_, r.widget);
            Component* widget = nullptr;
            if (object) {
                // The object must carry the recorded type of widget. One that has only the other
                // type counts as missing, and the remaining reports still play.
                widget = r.toggle ? static_cast<Component*>(object->get_component<Toggle>())
                                  : static_cast<Component*>(object->get_component<Button>());
            }
            if (widget) {
                press(*widget);
            } else {
                world_->log().warning("replay: no widget at \"" + r.widget +
                                      "\"; that tap is skipped");
            }
            break;
        }
        case Kind::Release:
            release();
            break;
        case Kind::Cancel:
            cancel();
            break;
        case Kind::Axes:
            axes(r.steer, r.throttle, r.brake);
            break;
        case Kind::Drag:
            drag({r.x, r.y});
            break;
        case Kind::Pads:
            pads(r.count);
            break;
        case Kind::Focus:
            focus(r.count != 0);
            break;
        case Kind::Fullscreen:
            fullscreen(r.count != 0);
            break;
        }
    }
}

std::string InputReporter::path_of(const GameObject& object) {
    std::string path = object.name;
    // Walks up from the object, putting each parent's name in front: GoButton under HUD becomes
    // "HUD/GoButton". Names are joined as they are, so a '/' inside one would read as a further
    // level.
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->game_object().name + "/" + path;
    }
    return path;
}

// The reverse of path_of(). For "HUD/GoButton" the root is "HUD", the loop finds "GoButton" below
// it, and the missing next slash ends the walk. A path without a slash names a root object and
// skips the walk.
GameObject* InputReporter::find_path(const World& world, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (const auto& o : world.objects()) {
        // Only live root objects can start a path. Where several share the name, a failed walk
        // below one moves on to the next.
        if (o->transform().parent() || o->is_destroy_pending() || o->name != root) {
            continue;
        }
        Transform* t = &o->transform();
        std::size_t at = slash;
        while (t && at != std::string::npos) {
            const std::size_t next = path.find('/', at + 1);
            // The length leaves out both slashes: in "A/B/C", at is 1 and next is 3, so one
            // character from position 2 gives "B".
            t = t->find(path.substr(at + 1, next == std::string::npos ? next : next - at - 1));
            at = next;
        }
        if (t) {
            return &t->game_object();
        }
    }
    return nullptr;
}

} // namespace eng
