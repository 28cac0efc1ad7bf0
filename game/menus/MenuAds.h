#pragma once
#include <functional>
#include <map>
#include <string>

// How the menu screens reach the advertising facade and the analytics relay. Every call
// goes to the live facade or relay and is skipped when there is none.
namespace MenuAds {

using Parameters = std::map<std::string, std::string>;

// Reports one analytics event to the relay.
void AddEvent(const std::string& name, const Parameters& parameters = {});

// The facade's operations the menus use; without a facade the queries answer false.
void RequestBanner();
bool isMenuAdReadyToShow();
void showChartBoostInterstial();
bool isAdReady();
void ShowRewardedAdd();
// The facade's reward flag "the next rewarded video opens the next level".
void SetUnLockLevel(bool armed);
bool UnLockLevel();

// Tests: sees every event the menus send, after the relay has had it. Empty by default.
inline std::function<void(const std::string& name, const Parameters& parameters)> eventTap;

} // namespace MenuAds
