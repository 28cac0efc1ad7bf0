// The garage page of the menu scene: the garage with its drive-away bicycles and stat
// bars, and the off-road garage with its orbiting camera, one shown at a time.
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/menus/ActiveWithPanel.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/UISceneParts.h"
#include "game/menus/UIWidgets.h"
#include "game/menus/VehicleMenuManager.h"
#include "game/menus/VehicleMenuManagerOffRoad.h"
#include "packages/bicycle/BicycleController.h"
#include "packages/bicycle/BicycleFactory.h"
#include "packages/bicycle/BicycleTuning.h"
#include "packages/cameras/OrbitCamera.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <string>

namespace UIScene {

using namespace UIWidgets;

namespace {

constexpr int Bicycles = 5;
// Where an outgoing bicycle drives to, and how fast (units per second): it arrives in
// about a second, before the 1.5 s browse lock ends.
constexpr glm::vec3 DriveAwayTarget{-14.36f, 1.51f, 13.45f};
constexpr float DriveAwaySpeed = 8.0f;
// The off-road garage's turntable, away from the garage's.
constexpr glm::vec3 OffRoadDisplay{40.0f, 1.5f, 0.0f};
// The garage camera's distance from the bicycle's side, and how far right of the bicycle
// it aims (metres).
constexpr float GarageCameraDistance = 3.6f;
constexpr float GarageCameraShift = 0.95f;

} // namespace

// A display bicycle: a root with the Animator the garage switches on, holding a bicycle
// that is only looked at (kinematic, its controller off). Built hidden.
eng::GameObject& BuildDisplayBicycle(eng::World& world, eng::GameObject& set,
                                     const std::string& name, int number, glm::vec3 at) {
    eng::GameObject& display = world.create(name, &set);
    display.set_active(false);
    display.transform().set_position(at);
    display.add_component<eng::Animator>().set_enabled(false);
    pkg::BicycleDef def;
    def.vehicleNumber = number;
    def.position = at;
    def.parent = &display;
    const pkg::BicycleParts bicycle = pkg::BuildBicycle(world, def);
    if (bicycle.root != nullptr) {
        bicycle.root->tag = "Untagged"; // not the race's player
        if (auto* body = bicycle.root->get_component<eng::Rigidbody>()) {
            body->set_kinematic(true);
        }
        if (auto* controller = bicycle.root->get_component<pkg::BicycleController>()) {
            controller->set_enabled(false);
        }
    }
    // Side on to the garage's camera, facing the way it drives off.
    display.transform().set_rotation(
        glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    return display;
}

namespace {

// A pool of warm light on the deck: a disc whose colour fades from `centre` under the
// bicycle to nothing at its rim, so it blends into the deck with no edge to see.
std::shared_ptr<eng::Mesh> LightPool(float radius, glm::vec4 centre) {
    constexpr int Segments = 40;
    // Rings out from the middle: fraction of the radius and of the centre's opacity.
    constexpr std::array<glm::vec2, 3> Rings{{{0.35f, 0.8f}, {0.7f, 0.35f}, {1.0f, 0.0f}}};
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->positions.push_back({0.0f, 0.0f, 0.0f});
    mesh->colors.push_back(centre);
    for (const glm::vec2 ring : Rings) {
        for (int i = 0; i < Segments; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / Segments;
            mesh->positions.push_back(glm::vec3(std::cos(a), 0.0f, std::sin(a)) * radius * ring.x);
            mesh->colors.push_back({glm::vec3(centre), centre.a * ring.y});
        }
    }
    mesh->normals.assign(mesh->positions.size(), {0.0f, 1.0f, 0.0f});
    // Wound clockwise seen from above (the world is left-handed), so the disc faces up.
    auto at = [](int ring, int i) {
        return static_cast<std::uint32_t>(1 + ring * Segments + i % Segments);
    };
    for (int i = 0; i < Segments; ++i) {
        mesh->triangles.insert(mesh->triangles.end(), {0u, at(0, i + 1), at(0, i)});
        for (int r = 1; r < static_cast<int>(Rings.size()); ++r) {
            mesh->triangles.insert(mesh->triangles.end(),
                                   {at(r - 1, i), at(r - 1, i + 1), at(r, i + 1), at(r - 1, i),
                                    at(r, i + 1), at(r, i)});
        }
    }
    mesh->mark_changed();
    return mesh;
}

// The pool of light on the menu rooftop's deck (BuildMenuRooftop) the display bicycle
// stands in; `ground` is the height of the bicycles' tyres.
void BuildGarageFloor(eng::World& world, eng::GameObject& set, glm::vec3 display, float ground) {
    eng::GameObject& pool = world.create("GarageLightPool", &set);
    pool.transform().set_position({display.x, ground + 0.01f, display.z});
    auto& mesh = pool.add_component<eng::MeshRenderer>();
    mesh.shape = eng::MeshShape::Custom;
    mesh.mesh = LightPool(2.6f, {1.0f, 0.78f, 0.48f, 0.7f});
    mesh.cast_shadows = false;
    mesh.set_shared_material(eng::make_material("GarageLightPool", glm::vec4(1.0f)));
}

void StatRow(eng::World& world, eng::GameObject& stats, const char* name, int row,
             std::vector<eng::Handle<eng::Image>>& bars) {
    eng::GameObject& line = Panel(
        world, stats, name,
        Area({0.0f, static_cast<float>(row) * 0.25f}, {1.0f, static_cast<float>(row + 1) * 0.25f}));
    // The caption above its bar, from the bar's left end, so the four read as one column:
    // beside it, the longest one ("Acceleration") had to shrink to half the size of the others.
    const Place bar = Area({0.05f, 0.55f}, {0.95f, 0.9f});
    Label(world, line, "Caption", Area({0.05f, 0.0f}, {0.95f, 0.5f}), name).align_left = true;
    // The track is the bar's whole length, so a fill reads as a share of the best. Bar 0,
    // drawn over the track and under the value, previews the next upgrade; bar 1 is the value.
    Picture(world, line, "Track", bar, "ui/bar_background");
    bars.push_back(Picture(world, line, "Preview", bar, "ui/bar_preview"));
    bars.push_back(Picture(world, line, "Value", bar, "ui/bar"));
}

// The browse buttons stand at the middle of the page's height, the previous one from the
// left edge and the next one at a fraction of the width, before the side column.
Place NextPlace() {
    Place place = Near({0.64f, 0.45f}, {96, 128});
    place.anchor_min.x = place.anchor_max.x = 0.64f;
    place.offset_min.x = -48.0f;
    place.offset_max.x = 48.0f;
    return place;
}

// The buy or upgrade button: its caption over the price in `price`, two lines of one
// height, so both draw at one size (side by side, each filled its own box and "1000"
// came out larger than "Upgrade").
eng::Button& PricedButton(eng::World& world, eng::GameObject& side, const char* name,
                          eng::Handle<eng::Text>& price) {
    eng::Button& button = Button(world, side, name, At({0.5f, 0.55f}, {280, 80}), name);
    PlaceCaption(button, {{0.0f, 0.0f}, {1.0f, 0.5f}, {14.0f, 6.0f}, {-14.0f, 0.0f}});
    price = Label(world, button.game_object(), "Price",
                  {{0.0f, 0.5f}, {1.0f, 1.0f}, {14.0f, 0.0f}, {-14.0f, -6.0f}}, "");
    return button;
}

// Shows one garage panel instead of the other.
auto ShowInstead(eng::GameObject& from, eng::GameObject& to) {
    return [from = eng::Handle<eng::GameObject>(from), to = eng::Handle<eng::GameObject>(to)] {
        if (from && to) {
            from->set_active(false);
            to->set_active(true);
        }
    };
}

eng::GameObject& BuildGarage(eng::World& world, eng::GameObject& page, MenuParts& parts,
                             eng::GameObject& offRoadPanel) {
    MainMenuManager& menu = *parts.menu;
    eng::GameObject& panel = Panel(world, page, "Garage", Fill());
    auto& garage = panel.add_component<VehicleMenuManager>();
    garage.menuManger = menu;
    parts.garage = &garage;

    eng::GameObject& set = world.create("GarageSet");
    auto& camera = world.create("GarageCamera", &set);
    camera.add_component<eng::Camera>();
    camera.set_active(false);
    panel.add_component<ActiveWithPanel>().follower = camera;
    // Square on to the bicycle's side and close, so bicycle and rider fill the space
    // between the browse buttons; aimed to the bicycle's right so it stands left of the
    // side column rather than behind it.
    const glm::vec3 shown = VehicleMenuManager::DisplayPosition;
    const glm::vec3 aim{shown.x + GarageCameraShift, shown.y - 0.1f, shown.z};
    camera.transform().set_position(aim + glm::vec3(0.0f, 0.7f, -GarageCameraDistance));
    camera.transform().look_at(aim);
    BuildGarageFloor(world, set, shown,
                     shown.y - pkg::BicycleTuning::current().centre_of_mass_height);
    eng::GameObject& target = world.create("GarageTarget", &set);
    target.transform().set_position(DriveAwayTarget);
    garage.target = target;
    garage.speed = DriveAwaySpeed;
    for (int n = 1; n <= Bicycles; ++n) {
        garage.GarageCars.push_back(BuildDisplayBicycle(
            world, set, "GarageBike_" + std::to_string(n), n, VehicleMenuManager::DisplayPosition));
    }

    Bind(Button(world, panel, "Previous", Near({0.06f, 0.45f}, {96, 128}), "<"), garage,
         &VehicleMenuManager::loadPreviousCar);
    Bind(Button(world, panel, "Next", NextPlace(), ">"), garage, &VehicleMenuManager::loadNextCar);
    garage.carLock =
        Picture(world, panel, "Lock", At({0.35f, 0.2f}, {96, 96}), "ui/lock").game_object();

    eng::GameObject& side =
        Panel(world, panel, "Side", Fitted(Area({0.70f, 0.05f}, {0.98f, 0.95f}), {358, 590}));
    eng::GameObject& stats = Panel(world, side, "Stats", Area({0.0f, 0.0f}, {1.0f, 0.45f}));
    StatRow(world, stats, "Speed", 0, garage.SpeedBars);
    StatRow(world, stats, "Acceleration", 1, garage.AccBars);
    StatRow(world, stats, "Control", 2, garage.CtrlBars);
    StatRow(world, stats, "N2O", 3, garage.N2oBars);

    eng::Button& buy = PricedButton(world, side, "Buy", garage.BuyPrice);
    Bind(buy, menu, &MainMenuManager::openCarUnlockPopup);
    garage.BuyButton = buy.game_object();
    eng::Button& upgrade = PricedButton(world, side, "Upgrade", garage.UpgradePrice);
    Bind(upgrade, menu, &MainMenuManager::openCarUpGradePopup);
    garage.UpgradeButton = upgrade.game_object();
    eng::Button& full =
        Button(world, side, "FullyUpgraded", At({0.5f, 0.55f}, {280, 80}), "Fully upgraded");
    full.interactable = false;
    garage.FullyUpgradedButton = full.game_object();

    Bind(Button(world, side, "FreeGold", At({0.5f, 0.70f}, {280, 72}), "Free gold (video)"), garage,
         &VehicleMenuManager::ShowRewardedAdd);
    Bind(Button(world, side, "Play", At({0.5f, 0.86f}, {280, 96}), "Ride"), menu,
         &MainMenuManager::openGameModesMenu);
    Bind(Button(world, panel, "OffRoadView", At({0.35f, 0.92f}, {200, 64}), "Off-road view"),
         garage, ShowInstead(panel, offRoadPanel));
    Bind(Button(world, panel, "Back", Near({0.06f, 0.92f}, {128, 72}), "Back"), menu,
         &MainMenuManager::handleBackMenu);
    return panel;
}

void BuildOffRoadGarage(eng::World& world, eng::GameObject& panel, MenuParts& parts,
                        eng::GameObject& garagePanel) {
    MainMenuManager& menu = *parts.menu;
    auto& garage = panel.add_component<VehicleMenuManagerOffRoad>();
    garage.menuManger = menu;
    parts.offRoad = &garage;
    parts.offRoadPanel = &panel;

    eng::GameObject& set = world.create("OffRoadSet");
    eng::GameObject& centre = world.create("OffRoadDisplay", &set);
    centre.transform().set_position(OffRoadDisplay);
    eng::GameObject& camera = world.create("OffRoadCamera", &set);
    camera.add_component<eng::Camera>();
    camera.set_active(false);
    panel.add_component<ActiveWithPanel>().follower = camera;
    auto& orbit = camera.add_component<pkg::OrbitCamera>();
    orbit.target = centre.transform();
    orbit.set_enabled(false); // the page switches it on
    garage.garageOrbitCamera = orbit;
    for (int n = 1; n <= Bicycles; ++n) {
        garage.GarageCars.push_back(
            BuildDisplayBicycle(world, set, "OffRoadBike_" + std::to_string(n), n, OffRoadDisplay));
    }

    Bind(Button(world, panel, "Previous", Near({0.06f, 0.45f}, {96, 128}), "<"), garage,
         &VehicleMenuManagerOffRoad::loadPreviousCar);
    Bind(Button(world, panel, "Next", NextPlace(), ">"), garage,
         &VehicleMenuManagerOffRoad::loadNextCar);
    garage.carLock =
        Picture(world, panel, "Lock", At({0.35f, 0.2f}, {96, 96}), "ui/lock").game_object();
    eng::GameObject& side =
        Panel(world, panel, "Side", Fitted(Area({0.70f, 0.05f}, {0.98f, 0.95f}), {358, 590}));
    eng::Button& buy = PricedButton(world, side, "Buy", garage.BuyPrice);
    Bind(buy, menu, &MainMenuManager::openCarUnlockPopup);
    garage.BuyButton = buy.game_object();
    Bind(Button(world, side, "FreeGold", At({0.5f, 0.70f}, {280, 72}), "Free gold (video)"), garage,
         &VehicleMenuManagerOffRoad::ShowRewardedAdd);
    Bind(Button(world, side, "Play", At({0.5f, 0.86f}, {280, 96}), "Ride"), menu,
         &MainMenuManager::openGameModesMenu);
    Bind(Button(world, panel, "GarageView", At({0.35f, 0.92f}, {200, 64}), "Garage view"), garage,
         ShowInstead(panel, garagePanel));
    Bind(Button(world, panel, "Back", Near({0.06f, 0.92f}, {128, 72}), "Back"), menu,
         &MainMenuManager::handleBackMenu);
}

} // namespace

eng::GameObject& BuildGaragePage(eng::World& world, MenuParts& parts) {
    eng::GameObject& page = Panel(world, *parts.canvas, "VehicleMenu", Fill(), false);
    // The off-road panel exists first so the garage's switch button can name it; it
    // starts hidden and the garage shows.
    eng::GameObject& offRoad = Panel(world, page, "OffRoadGarage", Fill(), false);
    eng::GameObject& garage = BuildGarage(world, page, parts, offRoad);
    BuildOffRoadGarage(world, offRoad, parts, garage);
    return page;
}

} // namespace UIScene
