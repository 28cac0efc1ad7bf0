#pragma once
#include <functional>

// The garages' free-gold video, through the ad host bridge.
namespace GarageReward {

// Adds 1000 gold to the store's record, redraws the main menu's money and saves. It
// looks everything up when it runs, so it is safe however late the report comes.
std::function<void()> MakeHandler();
// Clears the facade's level-unlock flag and asks the facade for a video, reports
// "ShowRewardedAdd", then offers `handler` through the bridge without a dialog.
void Request(const std::function<void()>& handler);

} // namespace GarageReward
