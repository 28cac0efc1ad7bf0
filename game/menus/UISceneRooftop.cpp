// The menu's rooftop at dusk: the garage stands on it and the main page looks across it.
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/city/CityDistrict.h"
#include "game/city/RoofFurniture.h"
#include "game/menus/MenuShowcase.h"
#include "game/menus/UISceneParts.h"
#include "game/menus/VehicleMenuManager.h"
#include "game/scenery/QualityManager.h"
#include "game/scenery/SkyLook.h"
#include "packages/bicycle/BicycleTuning.h"

#include <glm/gtc/quaternion.hpp>

namespace UIScene {
namespace {

// The deck's side, metres; the garage's drive-away target lies on it.
constexpr float DeckSide = 36.0f;

void Solid(eng::World& world, eng::GameObject& set, const char* name, glm::vec3 at,
           eng::MeshShape shape, glm::vec3 size, glm::vec4 colour) {
    eng::GameObject& part = world.create(name, &set);
    part.transform().set_position(at);
    auto& mesh = part.add_component<eng::MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.set_shared_material(eng::make_material(name, colour));
}

// Deck, parapets, and the furniture a rooftop has: air-conditioning units, a vent, a
// water tank on legs, an antenna with its blinking light, a stair hut, a skylight.
CitySite BuildRoof(eng::World& world, eng::GameObject& set, glm::vec3 centre, float top) {
    const glm::vec4 concrete{0.46f, 0.46f, 0.48f, 1.0f}, parapet{0.62f, 0.6f, 0.57f, 1.0f};
    const glm::vec4 metal{0.72f, 0.74f, 0.75f, 1.0f};
    const glm::vec3 deck_at{centre.x, top - 0.5f, centre.z};
    Solid(world, set, "MenuDeck", deck_at, eng::MeshShape::Box, {DeckSide, 1.0f, DeckSide},
          concrete);
    const float h = DeckSide * 0.5f;
    Solid(world, set, "Parapet", {centre.x, top + 0.45f, centre.z + h}, eng::MeshShape::Box,
          {DeckSide, 0.9f, 0.4f}, parapet);
    Solid(world, set, "Parapet", {centre.x, top + 0.45f, centre.z - h}, eng::MeshShape::Box,
          {DeckSide, 0.9f, 0.4f}, parapet);
    Solid(world, set, "Parapet", {centre.x - h, top + 0.45f, centre.z}, eng::MeshShape::Box,
          {0.4f, 0.9f, DeckSide}, parapet);
    struct Item {
        const char* kind;
        glm::vec3 at, size;
    };
    const Item items[] = {
        {"ac_unit", {-8.0f, 0.7f, 12.0f}, {2.4f, 1.4f, 1.6f}},
        {"ac_unit", {-4.5f, 0.7f, 12.5f}, {2.4f, 1.4f, 1.6f}},
        {"vent", {4.0f, 0.6f, 14.0f}, {0.9f, 1.2f, 0.9f}},
        {"water_tank", {-13.0f, 2.0f, 9.0f}, {3.2f, 4.0f, 3.2f}},
        {"antenna", {-15.5f, 3.5f, 15.5f}, {0.6f, 7.0f, 0.6f}},
        {"stair_hut", {-12.0f, 1.4f, -12.0f}, {4.0f, 2.8f, 3.0f}},
        {"skylight", {8.0f, 0.3f, -10.0f}, {3.0f, 0.6f, 2.0f}},
    };
    for (const Item& item : items) {
        eng::GameObject& piece = world.create(item.kind, &set);
        piece.transform().set_position(glm::vec3(centre.x, top, centre.z) + item.at);
        RoofFurniture::Build(world, piece, item.kind, item.size, metal);
    }

    CitySite site;
    CitySite::Footprint deck;
    deck.shape = CitySite::Footprint::Shape::Deck;
    deck.centre = deck_at;
    deck.size = {DeckSide, 1.0f, DeckSide};
    deck.color = concrete;
    site.pieces.push_back(deck);
    site.route = {centre};
    site.style = "downtown";
    site.height = 45.0f;
    site.seed = 4242;
    return site;
}

} // namespace

void BuildMenuRooftop(eng::World& world, eng::GameObject& mainPage) {
    if (auto* look = world.system<eng::RenderSettings>()) {
        look->skybox = SkyLook::Sky("dusk");
    }
    eng::GameObject& set = world.create("MenuRooftop");
    set.add_component<SkyLook>();
    const glm::vec3 shown = VehicleMenuManager::DisplayPosition;
    const float top = shown.y - pkg::BicycleTuning::current().centre_of_mass_height;
    // The deck reaches past the garage's drive-away target, 10 m along +x.
    const glm::vec3 centre{shown.x + 4.0f, top, shown.z};
    auto& city = world.create("MenuCity", &set).add_component<CityDistrict>();
    city.site = BuildRoof(world, set, centre, top);
    city.quality = QualityManager::quality;
    city.afterFirstFrame = true; // the first picture does not wait for it

    auto& showcase = mainPage.add_component<MenuShowcase>();
    for (int n = 1; n <= 5; ++n) {
        showcase.bicycles.push_back(
            BuildDisplayBicycle(world, set, "ShowcaseBike_" + std::to_string(n), n, shown));
    }
    // Three quarters from the front, low, so the bicycle stands left of the page's buttons
    // against the skyline and the evening sky.
    eng::GameObject& camera = world.create("MenuCamera", &set);
    camera.add_component<eng::Camera>().field_of_view = 55.0f;
    camera.set_active(false);
    camera.transform().set_position(shown + glm::vec3(4.5f, 0.6f, -3.5f));
    camera.transform().look_at(shown + glm::vec3(0.0f, 1.5f, 3.2f));
    showcase.camera = camera;
}

} // namespace UIScene
