#pragma once
#include "game/ads/AnalyticsParams.h"

#include <string>

// How the menu screens reach the advertising facade and the analytics relay: every call
// goes to the live one and is skipped when there is none (the queries then answer false).
namespace MenuAds {

// Reports one analytics event to the relay.
void AddEvent(const std::string& name, const AnalyticsParams& parameters = {});

void RequestBanner();
bool isMenuAdReadyToShow();
void showChartBoostInterstial();
bool isAdReady();
void ShowRewardedAdd();
// Whether a rewarded video can be played for the level unlock: the facade's, when its
// provider has one ready, or else the host's through the ad host bridge (as for free gold).
bool CanPlayUnlockVideo();

} // namespace MenuAds
