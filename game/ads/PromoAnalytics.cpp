/*
 * The hook looks up the live relay at each click, so connecting may precede the relay's waking.
 */
#include "game/ads/PromoAnalytics.h"

#include "game/ads/AnalyticsScript.h"
#include "game/progress/PromoClickController.h"

void ConnectPromoClicks(PromoClickController& promotion) {
    promotion.onPromoClicked = [] {
        if (AnalyticsScript* relay = AnalyticsScript::instance.get()) {
            relay->AddEvent("PromoClicked");
        }
    };
}
