#pragma once
#include <string>

namespace eng {
class World;
}

// The rider's place in a race's chain of checkpoints, kept over a rebuild of the level:
// the id of the last checkpoint passed before, and passing the chain again up to it after.
namespace CheckpointMemory {

// The id of the last checkpoint passed in the race scene, "" at the start (or past the
// finish, which is not gone back to).
std::string LastPassed(eng::World& world);
// Passes every checkpoint of the new race's chain up to the one named `id`, as the rider
// would, and puts the bicycle on it. An id the edited level no longer has leaves the rider
// at the start. False before the bicycle is spawned.
bool ReturnTo(eng::World& world, const std::string& id);

} // namespace CheckpointMemory
