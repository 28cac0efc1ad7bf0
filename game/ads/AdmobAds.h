#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

// An advertising-network component with nothing attached: every request does nothing and
// every query answers false. Its object survives scene loads. Nothing in the game calls it.
class AdmobAds : public eng::Component {
public:
    static eng::Handle<AdmobAds> instance;

    // Ad-unit identifiers per platform, the publisher's settings; read by nothing.
    std::string androidBanner;
    std::string iOSBanner;
    std::string androidInterstitial;
    std::string iOSInterstitial;
    std::string androidVideoAd;
    std::string iOSVideoAd;

    // What the network's events carry; unused.
    struct Sender {};
    struct EventArgs {};

    void awake() override;

    void RequestBanner() {}
    void RequestInterstitial() {}
    void ShowBanner() {}
    void RequestVideoAd() {}
    void showVideoAd() {}
    void ShowInterstitial() {}
    void HideBanner() {}
    bool IsInterstitialAvailable() const { return false; }
    bool IsVideoAvailable() const { return false; }

    void HandleAdLoaded(const Sender&, const EventArgs&) {}
    void HandleAdOpened(const Sender&, const EventArgs&) {}
    void HandleAdClosing(const Sender&, const EventArgs&) {}
    void HandleAdClosed(const Sender&, const EventArgs&) {}
    void HandleAdLeftApplication(const Sender&, const EventArgs&) {}
    void HandleInterstitialLoaded(const Sender&, const EventArgs&) {}
    void HandleInterstitialOpened(const Sender&, const EventArgs&) {}
    void HandleInterstitialClosing(const Sender&, const EventArgs&) {}
    void HandleInterstitialClosed(const Sender&, const EventArgs&) {}
    void HandleInterstitialLeftApplication(const Sender&, const EventArgs&) {}
    void HandleVideoAdLoaded(const Sender&, const EventArgs&) {}
    void HandleVideoAdOpened(const Sender&, const EventArgs&) {}
    void HandleVideoAdClosing(const Sender&, const EventArgs&) {}
    void HandleVideoAdClosed(const Sender&, const EventArgs&) {}
    void HandleVideoAdApplication(const Sender&, const EventArgs&) {}
};
