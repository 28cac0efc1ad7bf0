#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/input/Key.h"

#include <bitset>
#include <glm/vec3.hpp>
#include <vector>

namespace eng {

// Keys and device tilt as one frame sees them.
//
// The desktop backend, the phone backend and tests report changes between frames with
// press(), release() and set_tilt(); they take effect at the start of the next frame, so
// every component reads the same state for the whole of a frame, whatever order it
// updates in. Key k across frames:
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
    // Device acceleration in g along the screen's axes: x to the right, y up, z out of
    // the screen. A phone lying flat reads (0, 0, -1).
    void set_tilt(glm::vec3 acceleration);

    // Reading, during a frame.
    bool held(Key key) const;     // down now (including the frame it went down)
    bool pressed(Key key) const;  // went down this frame
    bool released(Key key) const; // went up this frame
    // The phone's back key went down this frame (Escape on the desktop).
    bool back_pressed() const { return pressed(Key::Escape); }
    glm::vec3 tilt() const { return tilt_; }

    // Turns last frame's presses into holds, then applies what was reported since.
    void begin_frame(World& world) override;

private:
    struct Change {
        Key key;
        bool down;
    };
    static std::size_t slot(Key key);

    std::bitset<key_count> held_;
    std::bitset<key_count> pressed_;
    std::bitset<key_count> released_;
    glm::vec3 tilt_{0.0f, 0.0f, -1.0f};
    std::vector<Change> reported_;
    glm::vec3 reported_tilt_{0.0f, 0.0f, -1.0f};
};

} // namespace eng
