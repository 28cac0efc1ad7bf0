#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

// The results screen, on the results panel. When the panel opens it shows the outcome,
// pays gold (by level tier after a win), cash and experience points, raises the level's
// star record, opens the next level after a win of the newest one, offers the paid skip of
// a lost newest level, saves, and reports to analytics. Its buttons leave the race scene.
class GameOverMenuManager : public eng::Component {
public:
    eng::Handle<eng::GameObject> WinUI;
    eng::Handle<eng::GameObject> FailUI;
    // The skip-level confirmation and the button that opens it.
    eng::Handle<eng::GameObject> SkipUI;
    eng::Handle<eng::GameObject> skipButton;
    // Both show the gold paid.
    eng::Handle<eng::Text> goldReward;
    eng::Handle<eng::Text> freeMode;
    // After a won level: the race's time, and the level's best before it or "NEW BEST".
    eng::Handle<eng::GameObject> timesRow;
    eng::Handle<eng::Text> raceTime;
    eng::Handle<eng::Text> bestTime;
    // The star images in reveal order, and the sprites: [0] earned, [1] not earned.
    std::vector<eng::Handle<eng::Image>> starsList;
    std::vector<std::string> starsSpriteList;
    // The results menu proper, and an advertisement offer ShowAd hides before it.
    eng::Handle<eng::GameObject> GameOverMenu;
    eng::Handle<eng::GameObject> ViewAdvertisment;

    static constexpr int SkipPrice = 4000;

    void on_enable() override;

    void setStars();
    void Retry();
    void Continue();
    void NextLevel();
    void skipButtonClick();
    void skipLevelNoClick();
    void skipLevelYesClick();
    void ShowAd();

    // The gold a win of level `level` pays: {lowest, highest}, both possible.
    struct GoldRange {
        int low;
        int high;
    };
    static GoldRange WinGold(int level);

private:
    int Draw(int low, int high);
    void SendOutcome();
    void ShowTimes(bool won);
    void Record(bool won);
    void ShowLoading();

    int starsCount = 0;
    std::string winOrLose;
    std::size_t lastLevel = 0;
    // The stars of a race on the player's own level file, which the record never gets.
    int outsideStars = 0;
};
