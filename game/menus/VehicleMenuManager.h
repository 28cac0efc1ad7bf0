#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

struct PlayerDataSerializeable;

// The garage page: browse the five bicycles (the outgoing one drives away towards
// `target` before the next appears), see each one's lock, prices and stat bars, unlock
// with gold, upgrade with cash, or watch a rewarded video for 1000 gold.
class VehicleMenuManager : public eng::Component {
public:
    static constexpr int maxCars = 5;
    static constexpr int minCars = 1;
    // The stat values that fill a bar completely.
    static inline const float MAX_SPEED = 220.0f;
    static inline const float MAX_ACC = 50.0f;
    static inline const float MAX_CTRL = 100.0f;
    static inline const float MAX_N2O = 100.0f;
    // Where a vehicle stands while it is shown, in the menu scene.
    static constexpr glm::vec3 DisplayPosition{-24.36f, 1.51f, 13.45f};

    // One display object per vehicle (element i shows vehicle i + 1), each with an
    // Animator the garage switches on when the vehicle is shown.
    std::vector<eng::Handle<eng::GameObject>> GarageCars;
    eng::Handle<class MainMenuManager> menuManger; // redraws the money after a purchase
    eng::Handle<eng::GameObject> carLock;          // lock badge of a locked vehicle
    eng::Handle<eng::GameObject> target;           // where an outgoing vehicle drives to
    float speed = 10.0f;                           // outgoing speed, units/s; default 10
    // Three mutually exclusive action buttons.
    eng::Handle<eng::GameObject> BuyButton;
    eng::Handle<eng::GameObject> UpgradeButton;
    eng::Handle<eng::GameObject> FullyUpgradedButton;
    eng::Handle<eng::Text> BuyPrice;     // unlock price
    eng::Handle<eng::Text> UpgradePrice; // upgrade price
    // Bars of the four stats: bar 1 shows the value, the others the value after an upgrade.
    std::vector<eng::Handle<eng::Image>> SpeedBars;
    std::vector<eng::Handle<eng::Image>> AccBars;
    std::vector<eng::Handle<eng::Image>> CtrlBars;
    std::vector<eng::Handle<eng::Image>> N2oBars;

    bool move = false;                                   // a browse transition is running
    int currentCar = 1;                                  // the vehicle number on show
    int previousCar = 1;                                 // the vehicle number leaving
    std::shared_ptr<PlayerDataSerializeable> playerData; // the store's record
    bool isMoveAble = true;                              // browsing is accepted
    bool isReset = false;                                // the last transition has finished

    VehicleMenuManager();

    void on_enable() override;
    void on_disable() override;
    void update() override;

    void loadNextCar();
    void loadPreviousCar();
    void refreshContent();
    void upgrade();
    void Unlock();
    void ShowRewardedAdd();
    void makeMoveAble();

private:
    eng::GameObject* Display(int number) const;
    void Browse(int step);
    void FinishTransition();
    static void ShowVehicle(eng::GameObject& display);

    // Created once and reused (see GarageReward).
    std::function<void()> rewardHandler;
};
