#pragma once
// The pieces the menu scene is built from; only UIScene's builders include this.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class EnviornmentSelectionMenu;
class LevelSelectionMenuManager;
class MainMenuManager;
class VehicleMenuManager;
class VehicleMenuManagerOffRoad;

namespace UIScene {

// What the page builders hand on to the popups' builder.
struct MenuParts {
    MainMenuManager* menu = nullptr;
    eng::GameObject* canvas = nullptr;
    VehicleMenuManager* garage = nullptr;
    VehicleMenuManagerOffRoad* offRoad = nullptr;
    eng::GameObject* offRoadPanel = nullptr; // active while the off-road garage is on show
    LevelSelectionMenuManager* levels = nullptr;
    EnviornmentSelectionMenu* environments = nullptr;
};

void BuildStores(eng::World& world);
void BuildAdsAndAnalytics(eng::World& world);
void BuildAdBridge(eng::World& world);
void BuildTopBar(eng::World& world, MenuParts& parts);
eng::GameObject& BuildMainPage(eng::World& world, MenuParts& parts);
eng::GameObject& BuildModePage(eng::World& world, MenuParts& parts);
eng::GameObject& BuildLevelPage(eng::World& world, MenuParts& parts);
eng::GameObject& BuildGaragePage(eng::World& world, MenuParts& parts);
// The curtain the scene opens with, over every page and popup.
void BuildCurtain(eng::World& world, eng::GameObject& canvas);
// The rooftop at dusk the garage stands on and the main page shows: deck, parapets, roof
// furniture, the city round it (built after the first picture), the dusk light, and the
// main page's showcase of the chosen bicycle with its camera.
void BuildMenuRooftop(eng::World& world, eng::GameObject& mainPage);
// A display bicycle nothing rides (kinematic, its controller off), built hidden.
eng::GameObject& BuildDisplayBicycle(eng::World& world, eng::GameObject& set,
                                     const std::string& name, int number, glm::vec3 at);
// The popups in SubMenuNames order.
std::vector<eng::Handle<eng::GameObject>> BuildPopups(eng::World& world, MenuParts& parts);

} // namespace UIScene
