#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/progress/PromoDataSrialized.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A promotion button: shows one promoted game the player has not clicked yet and opens
// its link when tapped. Reads and marks the list held by PromoDataController::Instance
// at the time of the call, so a store that reloaded in between is the one marked and saved.
class PromoClickController : public eng::Component {
public:
    // Picture names; picture i belongs to the promotion with Id i + 1. Default empty.
    std::vector<std::string> promoSpriteList;
    // The promotion picture; its object is shown or hidden. Default none.
    eng::Handle<eng::Image> promoImage;
    // Called after a click has been handled, for the analytics event "PromoClicked".
    // The ads subsystem sets it; unset, no event is sent.
    std::function<void()> onPromoClicked;

    void on_enable() override;

    // Picks an unclicked promotion at random and shows it, or hides the picture.
    void refreshPromoData();
    // Marks the promotion on show (and any with the same Id) clicked, saves, opens its
    // link and shows another. A failed save ends it before the link is opened.
    void PromoteGame();

private:
    RecordList<PromoDataSerializeableScript>* Promotions() const;
    void ShowPicture(bool shown, const std::string* sprite);

    // The promotion on show, as it was when picked; none while the picture is hidden. A
    // click marks the entries of that Id in the store's live list.
    std::optional<PromoDataSerializeableScript> promo;
};
