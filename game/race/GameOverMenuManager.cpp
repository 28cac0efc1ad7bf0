#include "game/race/GameOverMenuManager.h"

#include "engine/app/Random.h"
#include "engine/core/World.h"
#include "game/ads/AnalyticsScript.h"
#include "game/ads/MenuRequests.h"
#include "game/progress/BestTimesController.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/MConstants.h"
#include "game/progress/PlayerDataController.h"
#include "game/progress/RankLadder.h"
#include "game/race/GhostRecorder.h"
#include "game/race/HudMenuManager.h"
#include "game/race/OutsideLevel.h"
#include "game/race/RaceScenes.h"
#include "game/race/Timer.h"

#include <string>

namespace {

void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) {
        o->set_active(active);
    }
}

void Send(const std::string& event, const AnalyticsParams& params = {}) {
    if (AnalyticsScript* relay = AnalyticsScript::instance.get()) {
        relay->AddEvent(event, params);
    }
}

AnalyticsParams LevelIndex() {
    return {{"level_index", std::to_string(MConstants::CurrentLevelNumber)}};
}

bool LevelMode() {
    return MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL;
}

} // namespace

GameOverMenuManager::GoldRange GameOverMenuManager::WinGold(int level) {
    if (level <= 3) {
        return {800, 999};
    }
    if (level <= 6) {
        return {2200, 2499};
    }
    if (level <= 9) {
        return {3000, 3999};
    }
    if (level <= 12) {
        return {8000, 9999};
    }
    return {15000, 19999};
}

int GameOverMenuManager::Draw(int low, int high) {
    auto* random = world().system<eng::Random>();
    return random ? random->range(low, high + 1) : low;
}

void GameOverMenuManager::on_enable() {
    starsCount = 0;
    SetActive(GameOverMenu, true);
    const int cash = Draw(500, 999);
    const int xp = Draw(200, 299);
    const bool won = MConstants::isPlayerWin;
    int gold = 0;
    if (!won) {
        SetActive(FailUI, true);
        SetActive(WinUI, false);
        winOrLose = "Lost";
        if (LevelMode()) {
            Send("level_fail", {{"level_index", std::to_string(MConstants::CurrentLevelNumber)},
                                {"WinOrLoose", winOrLose}});
        } else {
            gold = Draw(20, 49);
        }
    } else {
        SetActive(FailUI, false);
        SetActive(WinUI, true);
        const GoldRange range = WinGold(MConstants::CurrentLevelNumber);
        gold = Draw(range.low, range.high);
        winOrLose = "Won";
        Send("level_complete", {{"level_index", std::to_string(MConstants::CurrentLevelNumber)},
                                {"WinOrLoose", winOrLose}});
    }
    ShowTimes(won);
    const bool outside = OutsideLevel::Riding();
    for (const auto& label : {goldReward, freeMode}) {
        if (eng::Text* text = label.get()) {
            text->text = std::to_string(outside ? 0 : gold);
        }
    }
    if (outside) {
        // The player's own level file keeps nothing: the stars shown are this race's.
        const Timer* clock = Timer::Instance.get();
        outsideStars = won ? (clock ? clock->getStars() : 1) : 0;
        SetActive(skipButton, false);
        invoke(&GameOverMenuManager::setStars, 1.0f);
        return;
    }
    PlayerDataController* store = PlayerDataController::Instance.get();
    if (store == nullptr || !store->playerData) {
        return;
    }
    PlayerDataSerializeable& record = *store->playerData;
    const Timer* clock = Timer::Instance.get();
    // Stars are earned by finishing: a lost race rates nothing, whatever time it left (the
    // clock's rating never goes below one), and the record keeps its best.
    const int stars = won ? (clock ? clock->getStars() : 1) : 0;
    const int entry = record.currentSelectLevel - 1;
    // A level outside the star list is not recorded, rather than failing the whole screen.
    if (record.StarsList && entry >= 0 &&
        static_cast<std::size_t>(entry) < record.StarsList->Count()) {
        const auto i = static_cast<std::size_t>(entry);
        if ((*record.StarsList)[i] < stars) {
            record.StarsList->Set(i, stars);
        }
    }
    lastLevel = static_cast<std::size_t>(entry < 0 ? 0 : entry);
    invoke(&GameOverMenuManager::setStars, 1.0f);
    const bool newest = MConstants::CurrentLevelNumber == record.LastUnlockedLevel;
    // Past the last level there is nothing to open or go on to: the record stays on a level
    // that exists, so every way back into a race still finds one.
    const bool last = MConstants::CurrentLevelNumber >= DefaultGameData::TotalLevels;
    if (won && newest && !last) {
        ++record.LastUnlockedLevel;
        ++record.currentSelectLevel;
    } else if (won && record.currentSelectLevel < DefaultGameData::TotalLevels) {
        ++record.currentSelectLevel;
    }
    SetActive(skipButton, record.PlayerGold >= SkipPrice && !won && newest && !last);
    record.PlayerGold += gold;
    record.PlayerCash += cash;
    record.xpoints += xp;
    // The popup that raises the rank opens when the menu next shows.
    if (RankLadder::RankUpDue(record.Rank, record.xpoints)) {
        MenuRequests::isRankUp = true;
    }
    (void)store->Save(); // a failed save is logged by the store; the screen stays as shown
}

void GameOverMenuManager::ShowTimes(bool won) {
    BestTimesController* store = BestTimesController::Instance.get();
    const Timer* clock = Timer::Instance.get();
    const HudMenuManager* hud = HudMenuManager::instance.get();
    const bool revived = hud != nullptr && hud->revived;
    const bool outside = OutsideLevel::Riding();
    const bool shown =
        won && LevelMode() && !revived && clock != nullptr && (store != nullptr || outside);
    SetActive(timesRow, shown);
    if (!shown) {
        return;
    }
    const double seconds = clock->ElapsedTime();
    if (outside) { // the time of the player's own level, never a shipped level's best
        if (eng::Text* text = raceTime.get()) {
            text->text = "Time " + BestTimesController::Format(seconds);
        }
        if (eng::Text* text = bestTime.get()) {
            text->text.clear();
        }
        return;
    }
    const BestTimesController::Outcome outcome =
        store->RecordWin(MConstants::CurrentLevelNumber, seconds);
    // The best run on record becomes the level's ghost.
    if (GhostRecorder* recorder = GhostRecorder::Instance.get(); recorder && outcome.newBest) {
        recorder->Keep(MConstants::CurrentLevelNumber);
    }
    if (eng::Text* text = raceTime.get()) {
        text->text = "Time " + BestTimesController::Format(seconds);
    }
    if (eng::Text* text = bestTime.get()) {
        text->text = outcome.newBest ? std::string("NEW BEST")
                     : outcome.previousBest
                         ? "Best " + BestTimesController::Format(*outcome.previousBest)
                         : std::string();
    }
}

void GameOverMenuManager::setStars() {
    if (static_cast<std::size_t>(starsCount) >= starsList.size()) {
        return;
    }
    const PlayerDataController* store = PlayerDataController::Instance.get();
    int best = outsideStars;
    if (!OutsideLevel::Riding() && store != nullptr && store->playerData &&
        store->playerData->StarsList && lastLevel < store->playerData->StarsList->Count()) {
        best = (*store->playerData->StarsList)[lastLevel];
    }
    eng::Image* star = starsList[static_cast<std::size_t>(starsCount)].get();
    const std::size_t sprite = starsCount < best ? 0 : 1;
    if (star != nullptr && sprite < starsSpriteList.size()) {
        star->sprite = starsSpriteList[sprite];
    }
    ++starsCount;
    invoke(&GameOverMenuManager::setStars, 0.5f);
}

void GameOverMenuManager::ShowLoading() {
    const HudMenuManager* hud = HudMenuManager::instance.get();
    SetActive(hud ? hud->loading : eng::Handle<eng::GameObject>{}, true);
}

void GameOverMenuManager::Retry() {
    ShowLoading();
    const PlayerDataController* store = PlayerDataController::Instance.get();
    if (store != nullptr && store->playerData) {
        if (const std::string* scene =
                RaceScenes::EnvironmentScene(store->playerData->CurrentEnvironment)) {
            RaceScenes::Load(world(), *scene);
        }
    }
    Send("level_start", LevelIndex());
}

void GameOverMenuManager::Continue() {
    ShowLoading();
    RaceScenes::Load(world(), RaceScenes::MenuScene);
    Send("GameOverExit");
}

void GameOverMenuManager::NextLevel() {
    ShowLoading();
    MenuRequests::isGoToGrage = true;
    RaceScenes::Load(world(), RaceScenes::MenuScene);
}

void GameOverMenuManager::skipButtonClick() {
    SetActive(SkipUI, true);
}

void GameOverMenuManager::skipLevelNoClick() {
    SetActive(SkipUI, false);
}

void GameOverMenuManager::skipLevelYesClick() {
    SetActive(SkipUI, false);
    PlayerDataController* store = PlayerDataController::Instance.get();
    if (store == nullptr || !store->playerData) {
        return;
    }
    PlayerDataSerializeable& record = *store->playerData;
    // The three fields the skip changes, to take it back (the record's lists stay put:
    // other components may hold on to their entries).
    const std::int32_t goldBefore = record.PlayerGold;
    const std::int32_t unlockedBefore = record.LastUnlockedLevel;
    const std::int32_t selectedBefore = record.currentSelectLevel;
    const std::int32_t levelBefore = MConstants::CurrentLevelNumber;
    record.PlayerGold -= SkipPrice;
    ++record.LastUnlockedLevel;
    ++record.currentSelectLevel;
    MConstants::CurrentLevelNumber = record.currentSelectLevel;
    // The payment and the unlocked level are stored together, or not at all: a skip whose
    // save fails is taken back whole, so the offer stands and a second press pays once.
    if (!store->Save()) {
        record.PlayerGold = goldBefore;
        record.LastUnlockedLevel = unlockedBefore;
        record.currentSelectLevel = selectedBefore;
        MConstants::CurrentLevelNumber = levelBefore;
        return;
    }
    ShowLoading();
    MenuRequests::isGoToGrage = true;
    RaceScenes::Load(world(), RaceScenes::MenuScene);
}

void GameOverMenuManager::ShowAd() {
    SetActive(ViewAdvertisment, false);
    SetActive(GameOverMenu, true);
}
