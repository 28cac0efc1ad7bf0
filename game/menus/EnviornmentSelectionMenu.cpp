/*
 * Turns a press on an environment button into a scene load, a purchase popup or the out-of-cash
 * page. Selecting writes the choice into the player's record and buying reads it back from there,
 * so a purchase applies to the environment selected last. Once the purchase is saved, the
 * selection runs again, finds the environment unlocked and loads it.
 */
#include "game/menus/EnviornmentSelectionMenu.h"

#include "game/menus/MainMenuManager.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MenuRecord.h"
#include "game/menus/OutOfCashMenu.h"
#include "game/menus/SceneLoads.h"
#include "game/progress/MConstants.h"

void EnviornmentSelectionMenu::SelectEnviornMent(int id) {
    PlayerDataSerializeable* record = MenuRecord::Record();
    if (record == nullptr) {
        return;
    }
    // Stored before the lock check, because the purchase popup's price and UnlockEnviornment both
    // look the environment up by this number.
    record->CurrentEnvironment = id;
    MainMenuManager* menu = menuManger.get();
    const PlayerEnvironment* environment = MenuRecord::Environment(*record, id);
    if (environment != nullptr && environment->ID == id && environment->isLocked) {
        if (menu == nullptr) {
            return;
        }
        // Gold equal to the price is enough: with a price of 500, 500 gold opens the purchase
        // popup and 499 the out-of-cash page.
        if (record->PlayerGold < environment->UnlockPrice) {
            OutOfCashMenu::isCarBuy = false;
            OutOfCashMenu::isUpgrade = false;
            menu->showSubMenu(SubMenuNames::OUT_OF_CASH);
        } else {
            menu->showSubMenu(SubMenuNames::ENV_UNLOCK_POPUP);
        }
        return;
    }
    switch (id) {
    case 1:
        SceneLoads::Load(world(), MConstants::Env_1);
        break;
    case 2:
        SceneLoads::Load(world(), MConstants::Env_2);
        break;
    case 3:
        SceneLoads::Load(world(), MConstants::Env_3);
        break;
    default:
        break;
    }
    if (menu != nullptr) {
        menu->showSubMenu(SubMenuNames::LOADING);
    }
    MenuAds::AddEvent("SelectEnviroment", {{"Enviroment", MenuRecord::Decimal(id)}});
}

void EnviornmentSelectionMenu::UnlockEnviornment() {
    PlayerDataSerializeable* record = MenuRecord::Record();
    PlayerEnvironment* environment =
        record ? MenuRecord::Environment(*record, record->CurrentEnvironment) : nullptr;
    if (environment == nullptr) {
        return;
    }
    record->PlayerGold -= environment->UnlockPrice;
    environment->isLocked = false;
    if (!MenuRecord::Save()) {
        return;
    }
    if (MainMenuManager* menu = menuManger.get()) {
        menu->RefreshData();
    }
    SelectEnviornMent(record->CurrentEnvironment);
    MenuAds::AddEvent("UnlockEnviroment",
                      {{"Enviroment", MenuRecord::Decimal(record->CurrentEnvironment)}});
}
