#pragma once

// A level ridden from a file of the player's own (rooftop-bmx --level-file): its race is
// played like any other, but nothing of it is kept. The file's number may be a shipped
// level's, so its stars, unlocks, rewards, best times and ghost would land on that level;
// the results panel shows the race and stores nothing while this is set.
namespace OutsideLevel {

bool Riding();
void SetRiding(bool riding);

} // namespace OutsideLevel
