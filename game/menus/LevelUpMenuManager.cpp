#include "game/menus/LevelUpMenuManager.h"

#include "game/ads/MenuRequests.h"
#include "game/menus/MenuRecord.h"
#include "game/progress/RankLadder.h"

void LevelUpMenuManager::on_enable() {
    playerData = MenuRecord::Shared();
    if (eng::Text* coins = requiredCoins.get()) {
        coins->text = MenuRecord::Decimal(Reward);
    }
    if (eng::Text* rank = rankText.get(); rank != nullptr && playerData != nullptr) {
        rank->text = MenuRecord::Decimal(static_cast<std::int64_t>(playerData->Rank) + 1);
    }
}

void LevelUpMenuManager::giveReward() {
    PlayerDataSerializeable* record = MenuRecord::Record();
    if (record == nullptr) {
        return;
    }
    record->PlayerGold += Reward;
    record->Rank += 1;
    // Points enough for more than one rank bring the popup back at the next menu.
    if (RankLadder::RankUpDue(record->Rank, record->xpoints)) {
        MenuRequests::isRankUp = true;
    }
    static_cast<void>(MenuRecord::Save()); // the last step: a failed save is already logged
}
