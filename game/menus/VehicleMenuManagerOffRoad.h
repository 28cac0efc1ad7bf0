#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "packages/cameras/OrbitCamera.h"

#include <functional>
#include <memory>
#include <vector>

class MainMenuManager;
struct PlayerDataSerializeable;

// The off-road garage: the bicycles seen with an orbiting camera. Browsing swaps them at
// once (locked for 0.2 s after "previous", 0.25 s after "next"); no upgrades. A locked
// selection is replaced by vehicle 1 when the page opens.
class VehicleMenuManagerOffRoad : public eng::Component {
public:
    static constexpr int minCars = 1;

    eng::Handle<MainMenuManager> menuManger; // redraws the money after a purchase
    eng::Handle<eng::GameObject> carLock;    // lock badge of a locked vehicle
    eng::Handle<eng::Text> BuyPrice;         // unlock price
    // One display object per vehicle; element i shows vehicle i + 1.
    std::vector<eng::Handle<eng::GameObject>> GarageCars;
    std::shared_ptr<PlayerDataSerializeable> playerData; // the store's record
    eng::Handle<eng::GameObject> BuyButton;              // the unlock button
    eng::Handle<pkg::OrbitCamera> garageOrbitCamera;     // may be left unassigned

    bool isMoveAble = true; // browsing is accepted
    int currentCar = 1;     // the vehicle number on show
    int previousCar = 1;    // the vehicle number shown before the last browse
    int maxCars = 5;        // the highest number: GarageCars' length once enabled

    VehicleMenuManagerOffRoad();

    void on_enable() override;
    void on_disable() override;

    void loadNextCar();
    void loadPreviousCar();
    void refreshContent();
    void Unlock();
    void ShowRewardedAdd();
    void makeMoveAble();

private:
    eng::GameObject* Display(int number) const;
    void Swap();
    // Moves one vehicle along (step -1 or +1, wrapping), then locks browsing for a while.
    void Browse(int step, float lockSeconds);

    std::function<void()> rewardHandler; // created once and reused (see GarageReward)
};
