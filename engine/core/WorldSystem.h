#pragma once

namespace eng {

class World;

// A service that lives in a world and takes part in its frame: physics, input, audio.
// The world calls the hooks at fixed points of World::tick (see docs/ARCHITECTURE.md).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void begin_frame(World& /*world*/) {}
    // After the components' fixed_update of one step: advance and report contacts.
    virtual void fixed_step(World& /*world*/, float /*dt*/) {}
    // Once a frame, after its physics steps and before `update`: the moment the frame is
    // drawn at is known from here on (the interpolator blends the poses for it).
    virtual void after_fixed_steps(World& /*world*/) {}
    virtual void end_frame(World& /*world*/) {}
    // A scene is about to be replaced; drop per-scene state.
    virtual void on_scene_unload(World& /*world*/) {}
};

} // namespace eng
