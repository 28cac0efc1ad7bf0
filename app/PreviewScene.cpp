/*
 * Fills a world with a fixed rooftop scene: sky and fog, solid shapes, a skid mark, a looping
 * particle burst, a camera and a screen interface. Small helpers create one object each with its
 * components, and the builders above the entry point call them with literal positions and sizes. Y
 * is up, the main roof's surface lies at y = 0 and the view runs towards +Z. When the caller
 * passes a PreviewScene, it receives pointers to objects the world owns, and the two buttons count
 * their clicks into it.
 */
#include "app/PreviewScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <cmath>

namespace {

using eng::MeshShape;

// `at` is the centre of the shape and `size` its full extent, so something standing on the roof
// needs a y of half its height. `yaw` is in degrees about the Y axis. The object is returned for
// further changes, such as the wheel's tilt.
eng::GameObject& solid(eng::World& world, const char* name, MeshShape shape, glm::vec3 at,
                       glm::vec3 size, const eng::MaterialRef& material, float yaw = 0.0f) {
    eng::GameObject& o = world.create(name);
    o.transform().set_position(at);
    o.transform().set_euler_angles({0.0f, yaw, 0.0f});
    auto& r = o.add_component<eng::MeshRenderer>();
    r.shape = shape;
    r.size = size;
    r.set_shared_material(material);
    return o;
}

// `anchor` is a point of the parent, from {0, 0} at the bottom left to {1, 1} at the top right,
// and `centre` is the offset from it. The pause button's {1, 1} and {-50, -110} put its centre 50
// in from the right and 110 below the top; being 72 high, it starts at 74, just under the 64 high
// bar.
eng::GameObject& widget(eng::World& world, const char* name, eng::GameObject& parent,
                        glm::vec2 anchor, glm::vec2 centre, glm::vec2 size) {
    eng::GameObject& o = world.create(name, &parent);
    o.add_component<eng::RectTransform>().place(anchor, centre, size);
    return o;
}

// The text's rectangle stretches with its parent, less a small margin, so a label needs no size of
// its own.
eng::Text& label(eng::World& world, eng::GameObject& parent, const char* text, glm::vec4 color) {
    eng::GameObject& o = world.create("Label", &parent);
    o.add_component<eng::RectTransform>().stretch({8, 4}, {8, 4});
    auto& t = o.add_component<eng::Text>();
    t.text = text;
    t.color = color;
    return t;
}

void build_rooftops(eng::World& world) {
    const auto roof = eng::make_material("roof", {0.55f, 0.56f, 0.60f, 1.0f});
    roof->texture = "noise";
    const auto wall = eng::make_material("wall", {0.78f, 0.62f, 0.48f, 1.0f});
    const auto ramp = eng::make_material("ramp", {0.95f, 0.75f, 0.20f, 1.0f});
    ramp->texture = "stripes";
    const auto tank = eng::make_material("tank", {0.35f, 0.55f, 0.75f, 1.0f});
    const auto checkpoint = eng::make_material("checkpoint", {0.2f, 0.9f, 0.4f, 1.0f});
    checkpoint->emission = {0.1f, 0.5f, 0.2f, 1.0f};
    // One unit thick and centred at -0.5, the roof has its top at y = 0. The building below spans
    // -21 to -1, so it meets the roof's underside, and it is a little narrower, which leaves the
    // roof an overhanging edge.
    solid(world, "Roof", MeshShape::Box, {0, -0.5f, 20}, {24, 1, 60}, roof);
    solid(world, "Building", MeshShape::Box, {0, -11, 20}, {23.5f, 20, 59.5f}, wall);
    for (int i = 0; i < 6; ++i) {
        // Six more roofs recede from z = 60 to 190, swaying up to 18 to either side; their heights
        // repeat in steps of -4, -7 and -10.
        const float z = 60.0f + static_cast<float>(i) * 26.0f;
        const float x = std::sin(static_cast<float>(i) * 1.7f) * 18.0f;
        solid(world, "FarRoof", MeshShape::Box, {x, -4.0f - static_cast<float>(i % 3) * 3.0f, z},
              {16, 1, 20}, roof);
        solid(world, "FarBuilding", MeshShape::Box, {x, -25, z}, {15.5f, 42, 19.5f}, wall);
    }
    solid(world, "Ramp", MeshShape::Ramp, {-3, 0.6f, 14}, {4, 1.2f, 5}, ramp);
    solid(world, "Ramp", MeshShape::Ramp, {5, 0.4f, 24}, {3, 0.8f, 3}, ramp, 180.0f);
    solid(world, "Tank", MeshShape::Cylinder, {8, 1.5f, 12}, {3, 3, 3}, tank);
    // Centred on the cylinder's top at y = 3, so only the sphere's upper half shows, as a dome.
    solid(world, "TankCap", MeshShape::Sphere, {8, 3.0f, 12}, {3, 3, 3}, tank);
    solid(world, "Chimney", MeshShape::Box, {-8, 1.5f, 28}, {1.2f, 3, 1.2f}, wall);
    solid(world, "Checkpoint", MeshShape::Cylinder, {-4, 1.5f, 32}, {0.3f, 3, 0.3f}, checkpoint);
    solid(world, "Checkpoint", MeshShape::Cylinder, {4, 1.5f, 32}, {0.3f, 3, 0.3f}, checkpoint);
    const auto rider = eng::make_material("rider", {0.85f, 0.2f, 0.2f, 1.0f});
    solid(world, "Rider", MeshShape::Capsule, {0, 1.3f, 4}, {0.5f, 1.4f, 0.5f}, rider);
    // A cylinder's axis is Y, so it starts as a flat disc; the 90 degrees about Z lay the axis
    // along X and stand the wheel up to roll along Z. With a diameter of 0.7, the centre at 0.35
    // lets it touch the roof.
    solid(world, "Wheel", MeshShape::Cylinder, {0, 0.35f, 4.6f}, {0.7f, 0.08f, 0.7f}, rider)
        .transform()
        .set_euler_angles({0, 0, 90});
}

// Builds a ribbon of 13 vertex pairs, 0.12 wide, winding from z = 5.5 to 11.5 while its alpha
// falls from 0.85 to 0. It lies 0.01 above the roof, because two surfaces at the same depth would
// flicker through each other.
void build_skid_mark(eng::World& world) {
    auto mesh = std::make_shared<eng::Mesh>();
    for (int i = 0; i <= 12; ++i) {
        const float z = 5.5f + static_cast<float>(i) * 0.5f;
        const float x = std::sin(static_cast<float>(i) * 0.3f) * 0.6f;
        const float alpha = 0.85f * (1.0f - static_cast<float>(i) / 12.0f);
        for (float side : {-0.06f, 0.06f}) {
            mesh->positions.push_back({x + side, 0.01f, z});
            mesh->normals.push_back({0, 1, 0});
            mesh->colors.push_back({0.05f, 0.05f, 0.05f, alpha});
        }
        if (i > 0) {
            // Joins this pair (b, b + 1) to the one before (b - 2, b - 1) with two triangles; the
            // first pair has nothing to join. For i = 1 they are 0, 2, 1 and 1, 2, 3. Both wind
            // the same way, so that their faces agree with the upward normals; keep the order when
            // changing it.
            const auto b = static_cast<std::uint32_t>(i * 2);
            mesh->triangles.insert(mesh->triangles.end(), {b - 2, b, b - 1, b - 1, b, b + 1});
        }
    }
    mesh->mark_changed();
    eng::GameObject& o = world.create("Skidmarks");
    auto& r = o.add_component<eng::MeshRenderer>();
    r.shape = MeshShape::Custom;
    r.mesh = mesh;
    r.cast_shadows = false;
}

void build_hud(eng::World& world, PreviewScene* out) {
    eng::GameObject& canvas = world.create("HUD");
    canvas.add_component<eng::Canvas>();
    eng::GameObject& bar = world.create("TopBar", &canvas);
    auto& bar_rt = bar.add_component<eng::RectTransform>();
    // Both anchors sit on the top edge, at its left and right ends, so the bar follows the
    // canvas's width and the offsets give it a fixed height of 64.
    bar_rt.anchor_min = {0, 1};
    bar_rt.anchor_max = {1, 1};
    bar_rt.offset_min = {0, -64};
    bar_rt.offset_max = {0, 0};
    bar.add_component<eng::Image>().color = {0.05f, 0.07f, 0.12f, 0.65f};

    eng::GameObject& clock = widget(world, "Clock", bar, {0.5f, 0.5f}, {0, 0}, {220, 56});
    clock.add_component<eng::Text>().text = "00:42";

    eng::GameObject& health_back = widget(world, "HealthBack", bar, {0, 0.5f}, {170, 0}, {300, 28});
    health_back.add_component<eng::Image>().color = {0.2f, 0.05f, 0.05f, 1.0f};
    // Two units smaller than its backing on each side, which leaves a dark border around the bar.
    eng::GameObject& health = widget(world, "Health", health_back, {0.5f, 0.5f}, {0, 0}, {296, 24});
    auto& health_image = health.add_component<eng::Image>();
    health_image.color = {0.2f, 0.85f, 0.3f, 1.0f};
    health_image.set_fill_amount(0.6f);

    eng::GameObject& pause = widget(world, "PauseButton", canvas, {1, 1}, {-50, -110}, {72, 72});
    pause.add_component<eng::Image>().color = {0.15f, 0.2f, 0.3f, 0.9f};
    auto& pause_button = pause.add_component<eng::Button>();
    label(world, pause, "II", glm::vec4(1.0f));

    eng::GameObject& go = widget(world, "GoButton", canvas, {1, 0}, {-120, 90}, {180, 120});
    go.add_component<eng::Image>().color = {0.9f, 0.15f, 0.1f, 1.0f};
    auto& go_button = go.add_component<eng::Button>();
    label(world, go, "GO", glm::vec4(1.0f));

    eng::GameObject& sound = widget(world, "SoundToggle", canvas, {0, 0}, {150, 60}, {240, 56});
    sound.add_component<eng::Image>().color = {0.1f, 0.12f, 0.18f, 0.8f};
    auto& toggle = sound.add_component<eng::Toggle>();
    eng::GameObject& sound_label = widget(world, "Label", sound, {0, 0.5f}, {64, 0}, {110, 40});
    sound_label.add_component<eng::Text>().text = "Sound";

    if (out) {
        out->health_bar = &health_image;
        out->pause_button = &pause_button;
        out->go_button = &go_button;
        out->sound_toggle = &toggle;
        // The listeners keep the pointer itself, so the PreviewScene must also stay at the same
        // address: a copy of it would not see later clicks.
        go_button.on_click.add_listener([out] { ++out->go_clicks; });
        pause_button.on_click.add_listener([out] { ++out->pause_clicks; });
    }
}

} // namespace

void build_preview_scene(eng::World& world, PreviewScene* out) {
    // A world without render settings still gets the whole scene, only without this sky, fog and
    // sun.
    if (auto* look = world.system<eng::RenderSettings>()) {
        look->skybox = eng::make_material("sky", {0.25f, 0.45f, 0.85f, 1.0f});
        look->skybox->horizon_color = {0.85f, 0.80f, 0.75f, 1.0f};
        look->fog_start = 60.0f;
        look->fog_end = 260.0f;
        look->fog_color = {0.80f, 0.80f, 0.80f, 1.0f};
        look->sun_direction = {-0.45f, -0.75f, 0.5f}; // from behind the camera's left
    }
    build_rooftops(world);
    build_skid_mark(world);
    eng::GameObject& smoke = world.create("Explosion");
    smoke.transform().set_position({-6, 1, 36});
    auto& burst = smoke.add_component<eng::ParticleSystem>();
    burst.burst_count = 60;
    burst.looping = true;
    burst.start_color = {1.0f, 0.55f, 0.15f, 0.9f};
    burst.play();

    eng::GameObject& camera = world.create("Main Camera");
    // The position comes first, since look_at works out the rotation from where the camera stands.
    camera.transform().set_position({0, 4.5f, -6});
    camera.transform().look_at({0, 1, 12});
    camera.add_component<eng::Camera>().field_of_view = 60.0f;
    build_hud(world, out);
    if (out) {
        out->camera = &camera;
    }
}
