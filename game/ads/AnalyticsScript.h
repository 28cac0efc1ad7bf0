#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include "game/ads/AnalyticsParams.h"

#include <string>

// The analytics relay every screen reports user actions to. No analytics service is
// attached: an event goes nowhere, except into the world's AnalyticsEventLog when the game
// was started with --events. The newest relay to wake is the live one; its object survives
// scene loads from its first start.
class AnalyticsScript : public eng::Component {
public:
    static eng::Handle<AnalyticsScript> instance;

    void awake() override;
    void start() override;

    // Reports one event (see docs for the catalogue of names and parameters).
    void AddEvent(const std::string& EventName, const AnalyticsParams& dictionary = {});
};
