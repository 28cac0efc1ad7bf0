#include "engine/input/Input.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What one key looked like to a component during each frame's update.
struct Seen {
    bool pressed, held, released;
    bool operator==(const Seen&) const = default;
};

class KeyProbe final : public eng::Component {
public:
    eng::Key key = eng::Key::Space;
    std::vector<Seen> frames;
    void update() override {
        auto& input = *world().system<eng::Input>();
        frames.push_back({input.pressed(key), input.held(key), input.released(key)});
    }
};

class InputTest : public ::testing::Test {
protected:
    eng::World world;
    eng::Input& input = world.add_system<eng::Input>();
    KeyProbe& probe = world.create("probe").add_component<KeyProbe>();
    void frame() { world.tick(1.0f / 60.0f); }
};

TEST_F(InputTest, KeyStatesFollowTheFrameTable) {
    input.press(eng::Key::Space);
    frame(); // went down
    frame(); // still down
    input.release(eng::Key::Space);
    frame(); // went up
    frame(); // idle
    input.press(eng::Key::Space);
    input.release(eng::Key::Space);
    frame(); // a tap shorter than a frame still shows its press
    frame();

    std::vector<Seen> expected{{true, true, false},   {false, true, false}, {false, false, true},
                               {false, false, false}, {true, false, true},  {false, false, false}};
    EXPECT_EQ(probe.frames, expected);
}

TEST_F(InputTest, RepeatedPressOfAHeldKeyIsNotANewPress) {
    input.press(eng::Key::Space);
    frame();
    input.press(eng::Key::Space); // key repeat from the backend
    frame();
    ASSERT_EQ(probe.frames.size(), 2u);
    EXPECT_EQ(probe.frames[1], (Seen{false, true, false}));
}

TEST_F(InputTest, ReleaseOfAKeyThatIsNotHeldIsIgnored) {
    input.release(eng::Key::Space);
    frame();
    EXPECT_EQ(probe.frames.back(), (Seen{false, false, false}));
}

TEST_F(InputTest, BackKeyIsEscape) {
    input.press(eng::Key::Escape);
    frame();
    EXPECT_TRUE(input.back_pressed());
    frame();
    EXPECT_FALSE(input.back_pressed()) << "back is an edge, not a hold";
    EXPECT_TRUE(input.held(eng::Key::Escape));
    for (const eng::PadButton b : {eng::PadButton::B, eng::PadButton::Back}) {
        input.press(b);
        frame();
        EXPECT_TRUE(input.back_pressed()) << eng::pad_button_name(b);
    }
    input.press(eng::PadButton::Start);
    frame();
    EXPECT_FALSE(input.back_pressed()) << "Start pauses a race by its binding, not as back";
}

TEST_F(InputTest, KeysAreIndependent) {
    input.press(eng::Key::Alpha2);
    frame();
    EXPECT_TRUE(input.pressed(eng::Key::Alpha2));
    EXPECT_FALSE(input.pressed(eng::Key::Space));
    EXPECT_FALSE(input.held(eng::Key::Alpha1));
}

// A controller button has its own state, beside the keys: the same name on a key (A, B,
// X, Y) is another input, and the last key and the last button sit next to each other.
TEST_F(InputTest, ControllerButtonsAreNotKeys) {
    input.press(eng::PadButton::A);
    input.press(eng::Key::Z);
    frame();
    EXPECT_TRUE(input.pressed(eng::PadButton::A));
    EXPECT_FALSE(input.held(eng::Key::A));
    EXPECT_FALSE(input.held(eng::PadButton::Unknown)) << "the key Z is not the first button";
    EXPECT_FALSE(input.held(eng::PadButton::RightTrigger));
    input.release(eng::PadButton::A);
    input.press(eng::PadButton::RightTrigger);
    frame();
    EXPECT_TRUE(input.released(eng::PadButton::A));
    EXPECT_TRUE(input.held(eng::PadButton::RightTrigger));
    EXPECT_TRUE(input.held(eng::Key::Z));
}

TEST_F(InputTest, TiltShowsFromTheNextFrame) {
    EXPECT_EQ(input.tilt(), glm::vec3(0.0f, 0.0f, -1.0f)) << "a phone lying flat";
    input.set_tilt({0.5f, -0.8f, -0.2f});
    EXPECT_EQ(input.tilt(), glm::vec3(0.0f, 0.0f, -1.0f)) << "not in the middle of a frame";
    frame();
    EXPECT_EQ(input.tilt(), glm::vec3(0.5f, -0.8f, -0.2f));
}

} // namespace
