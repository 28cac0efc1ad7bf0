/*
 * Draws one level button from the player's record. Enabling writes the number and then runs the
 * refresh, which can also be called alone after the record changes. The refresh picks one of two
 * lock badges or two button variants, then sets the star pictures.
 */
#include "game/menus/LevelUIController.h"

#include "game/menus/MenuAds.h"
#include "game/menus/MenuRecord.h"

namespace {

void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* o = object.get()) {
        o->set_active(shown);
    }
}

void SetShown(const eng::Handle<eng::Button>& button, bool shown) {
    if (eng::Button* b = button.get()) {
        b->game_object().set_active(shown);
    }
}

} // namespace

void LevelUIController::on_enable() {
    playerData = MenuRecord::Shared();
    if (eng::Text* number = levelNoText.get()) {
        number->text = MenuRecord::Decimal(levelID);
    }
    RefreshState();
}

void LevelUIController::RefreshState() {
    const PlayerDataSerializeable* record = MenuRecord::Record();
    if (record == nullptr) {
        return;
    }
    if (levelID > record->LastUnlockedLevel) {
        // With LastUnlockedLevel at 4, level 5 can be offered for a video, while level 6 gets the
        // plain lock.
        const bool offered =
            levelID == record->LastUnlockedLevel + 1 && MenuAds::CanPlayUnlockVideo();
        SetShown(freeLockedImage, offered);
        SetShown(lockImage, !offered);
        SetShown(levelButton, false);
        SetShown(levelButtonCurrent, false);
    } else {
        SetShown(freeLockedImage, false);
        SetShown(lockImage, false);
        const bool selected = levelID == record->currentSelectLevel;
        SetShown(levelButtonCurrent, selected);
        SetShown(levelButton, !selected);
    }
    const std::int32_t stars = MenuRecord::Stars(*record, levelID);
    for (std::size_t i = 0; i < starsList.size(); ++i) {
        // With 2 stars, images 0 and 1 take picture 0 and image 2 takes picture 1; a picture
        // missing from the list leaves the image as it was.
        const std::size_t picture = static_cast<std::int64_t>(i) < stars ? 0 : 1;
        if (eng::Image* star = starsList[i].get();
            star != nullptr && picture < starsSpriteList.size()) {
            star->sprite = starsSpriteList[picture];
        }
    }
}
