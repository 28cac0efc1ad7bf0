#pragma once
#include <string>

namespace eng {
class World;
}

// --level N without the autopilot: level N's race, as if the player had chosen it on the
// level page. A locked level is refused with the autopilot's reason (returned; empty when
// the race may start); otherwise the choice goes on the save record (currentSelectLevel,
// environment 1) and in MConstants, so the results land on the level ridden, and the
// level page's "level_start" event is sent.
std::string StartChosenLevel(eng::World& world, int level);
