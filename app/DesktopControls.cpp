#include "app/DesktopControls.h"

#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/WindowFocus.h"
#include "game/progress/MConstants.h"
#include "game/race/PlayerSpawner.h"
#include "packages/carcontrol/PressSource.h"

namespace {

void hold(eng::World& world, const char* control, bool held) {
    if (eng::GameObject* object = world.find(control)) {
        if (auto* source = object->get_component<pkg::PressSource>()) {
            source->held = held;
        }
    }
}

} // namespace

void DesktopControls::begin_frame(eng::World& world) {
    const eng::Input* in = world.system<eng::Input>();
    const eng::Gamepad* pad = world.system<eng::Gamepad>();
    if (in && PlayerSpawner::instance) {
        using eng::Key;
        const float throttle = pad ? pad->throttle() : 0.0f;
        const float brake = pad ? pad->brake() : 0.0f;
        const float steer = pad ? pad->steer() : 0.0f;
        hold(world, "Gas", in->held(Key::W) || in->held(Key::Up) || throttle > trigger_threshold);
        hold(world, "Brake", in->held(Key::S) || in->held(Key::Down) || brake > trigger_threshold);
        hold(world, "Left", in->held(Key::A) || in->held(Key::Left) || steer < -stick_threshold);
        hold(world, "Right", in->held(Key::D) || in->held(Key::Right) || steer > stick_threshold);
    }
    const eng::WindowFocus* focus = world.system<eng::WindowFocus>();
    PlayerSpawner* spawner = PlayerSpawner::instance.get();
    if (focus && focus->lost_this_frame() && spawner && MConstants::isGameStarted &&
        !MConstants::isGameOver) {
        spawner->PauseGame();
    }
}
