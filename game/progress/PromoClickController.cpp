/*
 * Offers the player one promotion not yet clicked: a refresh picks an entry from the store's list
 * and shows its picture, and a tap marks that entry, saves the list, opens the link and refreshes
 * again. The list is looked up afresh on each call, while the promotion on show is kept as a copy
 * and matched back to the list by Id. Enabling the component makes the first pick.
 */
#include "game/progress/PromoClickController.h"

#include "engine/app/Application.h"
#include "engine/app/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/progress/PromoDataController.h"

namespace {

// How many random picks a refresh tries per promotion before it gives up.
constexpr std::size_t PicksPerPromotion = 4;

} // namespace

void PromoClickController::on_enable() {
    refreshPromoData();
}

// The pointer reaches into playerData, which a load of the store replaces, so fetch it again for
// each operation instead of keeping it.
RecordList<PromoDataSerializeableScript>* PromoClickController::Promotions() const {
    PromoDataController* store = PromoDataController::Instance.get();
    if (store == nullptr || !store->playerData || !store->playerData->PromoListList) {
        return nullptr;
    }
    return &*store->playerData->PromoListList;
}

// Without an image this does nothing, but the picked promotion stays set and can still be tapped.
void PromoClickController::ShowPicture(bool shown, const std::string* sprite) {
    eng::Image* image = promoImage.get();
    if (image == nullptr) {
        return;
    }
    image->game_object().set_active(shown);
    if (shown && sprite != nullptr) {
        image->sprite = *sprite;
    }
}

void PromoClickController::refreshPromoData() {
    // Cleared before the early returns below, so that whenever nothing is shown PromoteGame has
    // nothing to act on.
    promo.reset();
    RecordList<PromoDataSerializeableScript>* promotions = Promotions();
    const std::size_t count = promotions ? promotions->Count() : 0;
    if (count == 0) {
        ShowPicture(false, nullptr);
        return;
    }
    auto* random = world().system<eng::Random>();
    std::size_t picked = 0;
    // Random picks can repeat, so clicked entries may use up the tries. With 3 entries there are
    // up to 12 picks; if only one is unclicked, even picks miss it about 0.8% of the time, and the
    // picture is hidden until the next refresh. Without a random system, entry 0 is the only one
    // considered.
    for (std::size_t pick = 0; pick < PicksPerPromotion * count; ++pick) {
        picked = random ? static_cast<std::size_t>(random->range(0, static_cast<int>(count))) : 0;
        if (!(*promotions)[picked].isPromoClicked) {
            break;
        }
    }
    const PromoDataSerializeableScript& shown = (*promotions)[picked];
    // The loop ends either on an unclicked entry or out of tries; this test tells the two apart.
    if (shown.isPromoClicked) {
        ShowPicture(false, nullptr);
        return;
    }
    promo = shown;
    // An Id without a picture still shows the button, with the picture it had.
    const auto picture = static_cast<std::size_t>(shown.Id - 1);
    // Id 3 takes promoSpriteList[2]; with only two pictures it passes nullptr.
    const bool has_picture = shown.Id >= 1 && picture < promoSpriteList.size();
    ShowPicture(true, has_picture ? &promoSpriteList[picture] : nullptr);
}

void PromoClickController::PromoteGame() {
    PromoDataController* store = PromoDataController::Instance.get();
    if (!promo || store == nullptr) {
        return;
    }
    // The live list: the store may have loaded a new one since the promotion was shown,
    // and that one is what the save writes.
    const PromoDataSerializeableScript shown = *promo;
    if (RecordList<PromoDataSerializeableScript>* promotions = Promotions()) {
        for (PromoDataSerializeableScript& promotion : *promotions) {
            if (promotion.Id == shown.Id) {
                promotion.isPromoClicked = true;
            }
        }
    }
    // After a failed save the mark stays in memory and the same promotion stays on show, so
    // another tap tries the save again.
    if (!store->Save()) {
        return;
    }
    auto* application = world().system<eng::Application>();
    if (application != nullptr && shown.gameLink) {
        application->open_url(*shown.gameLink);
    }
    refreshPromoData();
    if (onPromoClicked) {
        onPromoClicked();
    }
}
