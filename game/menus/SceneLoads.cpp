/*
 * Checks each scene name against the world's scene list before a blocking or asynchronous load.
 */
#include "game/menus/SceneLoads.h"

#include "engine/core/World.h"

namespace SceneLoads {

namespace {

// Both loads ask this first; a false answer has already logged the warning, so callers just skip
// the load.
bool Known(eng::World& world, const std::string& name) {
    if (world.scenes().has(name)) {
        return true;
    }
    world.log().warning("Scene \"" + name + "\" not loaded: no scene of that name was added");
    return false;
}

} // namespace

void Load(eng::World& world, const std::string& name) {
    if (Known(world, name)) {
        world.scenes().load(name);
    }
}

void LoadAsync(eng::World& world, const std::string& name) {
    if (Known(world, name)) {
        world.scenes().load_async(name);
    }
}

} // namespace SceneLoads
