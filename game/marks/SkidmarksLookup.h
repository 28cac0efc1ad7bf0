#pragma once
#include "engine/core/Handle.h"

namespace eng {
class Component;
}
class SAICSkidmarks;

// The scene's mark mesh for a wheel component being started, or empty after logging that
// the scene has none (so that wheel never marks).
eng::Handle<SAICSkidmarks> find_scene_skidmarks(eng::Component& wheel);
