#pragma once
#include <string>

namespace eng {
class World;
}

// The --events FILE option: every analytics event of the run is also appended to FILE as
// one JSON line. An empty path adds the event log without a file; a file that cannot be
// opened is one log line and the game goes on.
void AttachEventLog(eng::World& world, const std::string& path);
