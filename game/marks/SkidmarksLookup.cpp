/*
 * Asks the wheel's world for a SAICSkidmarks component and hands it back as a handle. Finding none
 * is not an error: it is logged at info level and the handle comes back empty.
 */
#include "game/marks/SkidmarksLookup.h"

#include "engine/core/World.h"
#include "game/marks/SAICSkidmarks.h"

eng::Handle<SAICSkidmarks> find_scene_skidmarks(eng::Component& wheel) {
    auto* found = wheel.world().find_component<SAICSkidmarks>();
    if (!found) {
        wheel.world().log().info("No skidmarks object found. Skidmarks will not be drawn. Drag "
                                 "''VondraSkidmarksManager'' from Prefabs folder, and drop on to "
                                 "your existing scene...");
    }
    return found;
}
