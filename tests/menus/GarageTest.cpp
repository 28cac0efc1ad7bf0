/*
 * Takes the main and off-road garage pages through browsing, upgrading and buying, with game time
 * moved on by Frames() and Seconds(). The pages share the player's record, so a selection or lock
 * made on one is seen by the other. The main garage changes bicycles with a timed drive-away; the
 * off-road one swaps them with just a short lock between requests. Car numbers start at 1, while
 * the lists behind them start at 0.
 */
#include "MenuFixture.h"

#include "engine/render/Animator.h"
#include "game/menus/VehicleMenuManager.h"
#include "game/menus/VehicleMenuManagerOffRoad.h"

#include <glm/geometric.hpp>

namespace menus_test {
namespace {

class GarageTest : public MenuFixture {
protected:
    VehicleMenuManager& OpenGarage() {
        StartMenu();
        Menu().showMenu(MenuNames::VEHICLE_MENU);
        return *Find<VehicleMenuManager>("Canvas/Pages/VehicleMenu/Garage");
    }
    // Goes through the main garage because the button that opens the off-road view is on that
    // page.
    VehicleMenuManagerOffRoad& OpenOffRoad() {
        OpenGarage();
        Tap("Canvas/Pages/VehicleMenu/Garage/OffRoadView");
        return *Find<VehicleMenuManagerOffRoad>("Canvas/Pages/VehicleMenu/OffRoadGarage");
    }
    // Returns car numbers, not indexes, so results compare directly with currentCar. A list of one
    // also proves that no other bicycle is visible.
    static std::vector<int> ShownBikes(const std::vector<eng::Handle<eng::GameObject>>& cars) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            if (cars[i]->active_self()) {
                shown.push_back(static_cast<int>(i) + 1);
            }
        }
        return shown;
    }
    // n starts at 1, so Car(2) is element 1. The record is looked up on each call, so a call made
    // after Load() reads the loaded data.
    PlayerCar& Car(int n) { return (*Record().CarsList)[static_cast<std::size_t>(n - 1)]; }
};

TEST_F(GarageTest, BrowsingWrapsBothWaysAndIsLockedForOneAndAHalfSeconds) {
    VehicleMenuManager& garage = OpenGarage();
    garage.loadPreviousCar();
    EXPECT_EQ(garage.currentCar, 5) << "back from 1";
    EXPECT_EQ(Record().CurrentSelectedVehicle, 5) << "selected at once, locked or not";
    garage.loadNextCar();
    EXPECT_EQ(garage.currentCar, 5) << "ignored inside the lock";
    Seconds(1.45f);
    garage.loadNextCar();
    EXPECT_EQ(garage.currentCar, 5) << "still inside the lock";
    // 1.55 s after the accepted request. The two ignored ones did not restart the lock, or this
    // would still be too early.
    Seconds(0.1f);
    garage.loadNextCar();
    EXPECT_EQ(garage.currentCar, 1) << "forward from 5";
}

// The outgoing bicycle drives towards the target at `speed`; the incoming one appears
// only once the outgoing one is within 2 units.
TEST_F(GarageTest, DriveAwayTransitionFrameByFrame) {
    VehicleMenuManager& garage = OpenGarage();
    eng::GameObject& leaving = *garage.GarageCars[0];
    eng::GameObject& coming = *garage.GarageCars[1];
    const glm::vec3 target = garage.target->transform().position();
    const float start = glm::distance(leaving.transform().position(), target);
    // Distance covered in one frame; the expected positions and the frame count below both follow
    // from it.
    const float step = garage.speed * runner->frame_seconds();
    ASSERT_EQ(ShownBikes(garage.GarageCars), std::vector<int>{1});

    garage.loadNextCar();
    EXPECT_TRUE(garage.move);
    EXPECT_FALSE(Object("Canvas/Pages/VehicleMenu/Garage/Side/Buy") == nullptr);
    EXPECT_TRUE(Object("Canvas/Pages/VehicleMenu/Garage/Side/Buy")->active_self())
        << "bike 2 is locked: its buttons show while bike 1 is still leaving";
    int frames = 0;
    // The limit of 1000 frames ends the loop if the transition never finishes.
    while (garage.move && frames < 1000) {
        Frames(1);
        ++frames;
        if (garage.move) {
            // The distance shrinks by the same step each frame, which holds only if the bicycle
            // drives straight at the target.
            const float expected = start - step * static_cast<float>(frames);
            EXPECT_NEAR(glm::distance(leaving.transform().position(), target), expected, 1e-3f);
            EXPECT_FALSE(coming.active_self()) << "frame " << frames;
        }
    }
    // The last moving frame brings it inside 2 units; the next one ends the transition.
    EXPECT_EQ(frames, static_cast<int>(std::ceil((start - 2.0f) / step)) + 1);
    EXPECT_TRUE(garage.isReset);
    EXPECT_EQ(ShownBikes(garage.GarageCars), std::vector<int>{2});
    // The outgoing bicycle is hidden by now, but it is put back so that it stands in the right
    // place when it is next shown.
    EXPECT_EQ(leaving.transform().position(), VehicleMenuManager::DisplayPosition);
    EXPECT_TRUE(coming.get_component<eng::Animator>()->enabled());
}

TEST_F(GarageTest, ACutShortTransitionLeavesNoBikeStandingHalfWay) {
    VehicleMenuManager& garage = OpenGarage();
    // At 4 units a second it covers about 6.4 units in 1.6 s, which is past the 1.5 s lock but
    // short of the end.
    garage.speed = 4.0f; // slower than the browse lock: the next request cuts in
    garage.loadNextCar();
    Seconds(1.6f);
    ASSERT_TRUE(garage.move) << "bike 1 still on its way";
    garage.loadNextCar();
    EXPECT_EQ(garage.previousCar, 2) << "the bike on its way in is the outgoing one";
    EXPECT_EQ(garage.currentCar, 3);
    // The interrupted bicycle is hidden and put back at once, since the new transition moves
    // bicycle 2 and would not tidy up after bicycle 1.
    EXPECT_FALSE(garage.GarageCars[0]->active_self());
    EXPECT_EQ(garage.GarageCars[0]->transform().position(), VehicleMenuManager::DisplayPosition);
    Seconds(3.0f);
    EXPECT_FALSE(garage.move);
    EXPECT_EQ(ShownBikes(garage.GarageCars), std::vector<int>{3});
}

// Leaving the page parks the bicycle on show at the drive-away target; the off-road view
// then swaps a locked selection for bicycle 1. Browsing back to the parked one must still
// bring it to the display position, in front of the camera.
TEST_F(GarageTest, TheIncomingBicycleAlwaysStandsAtTheDisplayPosition) {
    VehicleMenuManager& garage = OpenGarage();
    garage.loadNextCar(); // bike 2, locked
    Seconds(3.0f);
    ASSERT_TRUE(Car(2).isLocked);
    ASSERT_EQ(ShownBikes(garage.GarageCars), std::vector<int>{2});
    // Each tap closes one page and opens the other. On the way through, the off-road page changes
    // the shared selection, and the garage must take up that change when it opens again.
    Tap("Canvas/Pages/VehicleMenu/Garage/OffRoadView");
    Frames(1);
    Tap("Canvas/Pages/VehicleMenu/OffRoadGarage/GarageView");
    Frames(1);
    ASSERT_TRUE(garage.is_active_and_enabled());
    ASSERT_EQ(garage.currentCar, 1) << "the off-road view replaced the locked selection";

    garage.loadNextCar(); // back to bike 2
    Seconds(3.0f);
    ASSERT_EQ(ShownBikes(garage.GarageCars), std::vector<int>{2});
    EXPECT_EQ(garage.GarageCars[1]->transform().position(), VehicleMenuManager::DisplayPosition);
    // Bicycle 1 was the outgoing one this time and must be back in place too.
    EXPECT_EQ(garage.GarageCars[0]->transform().position(), VehicleMenuManager::DisplayPosition);
}

TEST_F(GarageTest, UpgradesCompoundUntilFullyUpgraded) {
    VehicleMenuManager& garage = OpenGarage();
    Car(1).Speed = 100.0f;
    Car(1).UpgradeLevel = 0;
    // Enough for ten upgrades, so the stop after five comes from the upgrade limit and not from
    // running out of cash.
    Record().PlayerCash = 10 * Car(1).UpgradePrice;
    const std::int32_t price = Car(1).UpgradePrice;
    // Each upgrade multiplies the current speed by 1.1: 100, 110, 121 and so on up to 161.051.
    // Adding 10 each time would end at 150.
    const float after[] = {110.0f, 121.0f, 133.1f, 146.41f, 161.051f};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(Object("Canvas/Pages/VehicleMenu/Garage/Side/Upgrade")->active_self());
        EXPECT_FALSE(Object("Canvas/Pages/VehicleMenu/Garage/Side/FullyUpgraded")->active_self());
        garage.upgrade();
        EXPECT_NEAR(Car(1).Speed, after[i], 1e-3f);
        EXPECT_EQ(Car(1).UpgradePrice, price) << "every upgrade costs the same";
        // The flag must turn true with the fifth upgrade, not before.
        EXPECT_EQ(Car(1).isFullyUpgraded, i == 4);
    }
    EXPECT_EQ(Record().PlayerCash, 5 * price);
    EXPECT_FALSE(Object("Canvas/Pages/VehicleMenu/Garage/Side/Upgrade")->active_self());
    EXPECT_TRUE(Object("Canvas/Pages/VehicleMenu/Garage/Side/FullyUpgraded")->active_self());
    // Bar 1 shows the value; the preview bar still shows one more upgrade.
    EXPECT_NEAR(garage.SpeedBars[1]->fill_amount(), 161.051f / 220.0f, 1e-4f);
    EXPECT_NEAR(garage.SpeedBars[0]->fill_amount(), 161.051f * 1.1f / 220.0f, 1e-4f);
    EXPECT_EQ(events().back(), (Event{"Upgrade", {{"CarId", "1"}}}));
    EXPECT_EQ(LabelText("Canvas/TopBar/Cash"), std::to_string(5 * price));
}

TEST_F(GarageTest, BuyingThroughTheConfirmationSpendsGoldAndSaves) {
    OpenGarage().loadNextCar();
    // One more than the price, so that the 1 left over shows the exact amount was taken.
    Record().PlayerGold = Car(2).UnlockPrice + 1;
    Tap("Canvas/Pages/VehicleMenu/Garage/Side/Buy");
    EXPECT_EQ(LabelText("Canvas/Popups/CarUnlock/Window/Price"),
              std::to_string(Car(2).UnlockPrice));
    Tap("Canvas/Popups/CarUnlock/Window/Confirm");
    EXPECT_EQ(Record().PlayerGold, 1);
    EXPECT_FALSE(Car(2).isLocked);
    EXPECT_FALSE(Menu().isSubMenuVisible) << "confirming closes the popup";
    EXPECT_TRUE(Object("Canvas/Pages/VehicleMenu/Garage/Side/Upgrade")->active_self());
    EXPECT_EQ(events().back(), (Event{"Unlock", {{"CarId", "2"}}}));
    // Reads the record back from storage. The unlock survives only if the purchase was saved.
    PlayerDataController::Instance->Load();
    EXPECT_FALSE(Car(2).isLocked);
}

// The lock depends on the last accepted request: 0.2 s after previous, 0.25 s after next. The
// waits add up to 0.22 s and 0.27 s, which also shows that an ignored request does not restart the
// lock.
TEST_F(GarageTest, OffRoadBrowsingLocksAndWraps) {
    VehicleMenuManagerOffRoad& garage = OpenOffRoad();
    EXPECT_TRUE(garage.garageOrbitCamera->enabled());
    EXPECT_EQ(garage.maxCars, 5);
    garage.loadPreviousCar();
    EXPECT_EQ(garage.currentCar, 5);
    Seconds(0.18f);
    garage.loadNextCar();
    EXPECT_EQ(garage.currentCar, 5) << "under 0.2 s after previous";
    Seconds(0.04f);
    garage.loadNextCar();
    EXPECT_EQ(garage.currentCar, 1);
    Seconds(0.23f);
    garage.loadPreviousCar();
    EXPECT_EQ(garage.currentCar, 1) << "under 0.25 s after next";
    Seconds(0.04f);
    garage.loadPreviousCar();
    EXPECT_EQ(garage.currentCar, 5);
    // Checked with no further frames run: the swap happens within the call, without a drive-away.
    EXPECT_EQ(ShownBikes(garage.GarageCars), std::vector<int>{5});
}

TEST_F(GarageTest, OffRoadWithThreeBikesRisesEachVisitAndReplacesALockedSelection) {
    VehicleMenuManagerOffRoad& garage = OpenOffRoad();
    eng::GameObject& offRoad = garage.game_object();
    // maxCars is taken from the list when the page is enabled, so the list is shortened while the
    // page is off.
    offRoad.set_active(false);
    garage.GarageCars.resize(3);
    offRoad.set_active(true);
    ASSERT_EQ(garage.maxCars, 3);
    const float y = garage.GarageCars[0]->transform().position().y;
    garage.loadPreviousCar(); // 1 -> 3
    EXPECT_EQ(garage.currentCar, 3);
    // Longer than both locks, so each request in this test is accepted.
    Seconds(0.3f);
    garage.loadNextCar(); // 3 -> 1
    EXPECT_EQ(garage.currentCar, 1);
    EXPECT_NEAR(garage.GarageCars[0]->transform().position().y, y + 0.2f, 1e-5f);
    Seconds(0.3f);
    garage.loadPreviousCar();
    Seconds(0.3f);
    garage.loadNextCar();
    // Second arrival at bicycle 1 from 3: another 0.2 on top of the first, because the height is
    // not reset when it leaves.
    EXPECT_NEAR(garage.GarageCars[0]->transform().position().y, y + 0.4f, 1e-5f) << "rises add up";

    Seconds(0.3f);
    garage.loadNextCar(); // bike 2, locked
    ASSERT_TRUE(Car(2).isLocked);
    EXPECT_TRUE(Object("Canvas/Pages/VehicleMenu/OffRoadGarage/Side/Buy")->active_self());
    // Closing the page turns off its orbit camera and hides its bicycles. Opening it again finds
    // the locked bicycle 2 selected and falls back to 1, in the shared record as well as on
    // screen.
    offRoad.set_active(false);
    EXPECT_FALSE(garage.garageOrbitCamera->enabled());
    EXPECT_TRUE(ShownBikes(garage.GarageCars).empty());
    offRoad.set_active(true);
    EXPECT_EQ(garage.currentCar, 1);
    EXPECT_EQ(Record().CurrentSelectedVehicle, 1);
    EXPECT_EQ(ShownBikes(garage.GarageCars), std::vector<int>{1});
    EXPECT_FALSE(Object("Canvas/Pages/VehicleMenu/OffRoadGarage/Side/Buy")->active_self());
}

} // namespace
} // namespace menus_test
