#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/input/Key.h"
#include "engine/input/PadButton.h"

#include <bitset>
#include <glm/vec3.hpp>
#include <vector>

namespace eng {

// Keys, controller buttons and device tilt as one frame sees them.
//
// The desktop backend, the phone backend and tests report changes between frames with
// press(), release() and set_tilt(); they take effect at the start of the next frame, so
// every component reads the same state for the whole of a frame, whatever order it
// updates in. Key (or controller button) k across frames:
//
//   | frame | reported before it     | pressed(k) | held(k) | released(k) |
//   |-------|------------------------|------------|---------|-------------|
//   | 1     | press(k)               | true       | true    | false       |
//   | 2     | (nothing)              | false      | true    | false       |
//   | 3     | release(k)             | false      | false   | true        |
//   | 4     | (nothing)              | false      | false   | false       |
//   | 5     | press(k), release(k)   | true       | false   | true        |
//
// Row 5 is a tap shorter than a frame: the press still shows for one frame, so a
// "went down this frame" check never misses it. A press of a key already held (key
// repeat) is not a new press.
class Input final : public WorldSystem {
public:
    // Reporting, from the backend or a test; seen from the next frame on.
    void press(Key key);
    void release(Key key);
    void press(PadButton button);
    void release(PadButton button);
    // Device acceleration in g along the screen's axes: x to the right, y up, z out of
    // the screen. A phone lying flat reads (0, 0, -1).
    void set_tilt(glm::vec3 acceleration);

    // Reading, during a frame.
    bool held(Key key) const;     // down now (including the frame it went down)
    bool pressed(Key key) const;  // went down this frame
    bool released(Key key) const; // went up this frame
    bool held(PadButton button) const;
    bool pressed(PadButton button) const;
    bool released(PadButton button) const;
    // The phone's back key went down this frame: Escape on the desktop, B or Back on a
    // controller (the interface's back, as A is its confirm).
    bool back_pressed() const {
        return pressed(Key::Escape) || pressed(PadButton::B) || pressed(PadButton::Back);
    }
    glm::vec3 tilt() const { return tilt_; }

    // Turns last frame's presses into holds, then applies what was reported since.
    void begin_frame(World& world) override;

private:
    // Keys take the first slots, controller buttons the ones after them.
    static constexpr std::size_t slot_count = key_count + pad_button_count;
    struct Change {
        std::size_t slot;
        bool down;
    };
    static std::size_t slot(Key key);
    static std::size_t slot(PadButton button);

    std::bitset<slot_count> held_;
    std::bitset<slot_count> pressed_;
    std::bitset<slot_count> released_;
    glm::vec3 tilt_{0.0f, 0.0f, -1.0f};
    std::vector<Change> reported_;
    glm::vec3 reported_tilt_{0.0f, 0.0f, -1.0f};
};

} // namespace eng
