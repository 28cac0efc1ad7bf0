#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <vector>

class LevelUIController;
class MainMenuManager;
struct PlayerDataSerializeable;

// The level list: selects an open level and goes on to the garage, or offers the next
// locked level for a rewarded video and opens it when the video completes.
class LevelSelectionMenuManager : public eng::Component {
public:
    // The last level list to wake; the reward dispatch opens levels through it.
    static eng::Handle<LevelSelectionMenuManager> Instance;

    eng::Handle<MainMenuManager> menuManger;                // the main menu controller
    std::vector<eng::Handle<LevelUIController>> levelsList; // every level button

    void awake() override;
    void on_enable() override;

    // A level button pressed, passing its own controller.
    void onLevelClick(LevelUIController& LUIControllr);
    void SelectEnviornMent();
    // Shows the garage (a timed call from SelectEnviornMent).
    void LoadLevel();
    // The level-unlock popup's button: asks for a video that opens the next level.
    void UnlockLevelButtonClik();
    // Opens the next level (after a completed video).
    void UnlockLevel();

private:
    std::shared_ptr<PlayerDataSerializeable> playerData; // the store's record while shown
};
