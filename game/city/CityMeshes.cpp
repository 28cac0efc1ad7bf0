/*
 * Writes a planned city into one mesh. Build sorts the buildings, then sends buildings, roof
 * clutter, street lights and the ground plate in turn through one MeshBuilder bound to that mesh,
 * so the order of calls is the order of the geometry. The drawn lamp and StreetLightHead share one
 * offset, which keeps a light placed by the latter inside the former.
 */
#include "game/city/CityMeshes.h"

#include "game/city/CityStyle.h"
#include "game/city/CityTexture.h"
#include "game/city/MeshBuilder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace CityMeshes {
namespace {

// Picture lengths per metre: a wall Cells bays long, or Cells floors high, spans the picture once.
constexpr glm::vec2 WindowScale{1.0f / (CityTexture::BayWidth * CityTexture::Cells),
                                1.0f / (CityTexture::FloorHeight * CityTexture::Cells)};

glm::vec4 Shade(glm::vec4 c, float k) {
    return {glm::vec3(c) * k, c.a};
}

MeshBuilder::Box Plain(glm::vec2 centre, glm::vec2 half, float yaw, float base, float top,
                       glm::vec4 color) {
    MeshBuilder::Box b;
    b.centre = centre;
    b.half = half;
    b.yaw = yaw;
    b.base = base;
    b.top = top;
    b.wall = color;
    b.roof = Shade(color, 1.08f);
    b.uv_offset = CityTexture::Plain;
    b.roof_uv = CityTexture::Plain;
    return b;
}

// Four walls 2t = 0.7 m thick, standing on the roof just inside its edge. For half extents 10 by
// 8, the two along x fill z from 7.3 to 8 at full length; the other two stop at 7.3, so the
// corners meet without overlapping.
void AddParapet(MeshBuilder& mb, const CityPlan::Building& b) {
    const float t = 0.35f, h = 0.9f;
    const glm::vec4 wall = Shade(b.facade, 0.9f);
    const float c = std::cos(b.yaw), s = std::sin(b.yaw);
    auto side = [&](glm::vec2 local, glm::vec2 half) {
        // From the building's own axes to world ones: at a yaw of 90 degrees its +z points along
        // world +x.
        const glm::vec2 at =
            b.centre + glm::vec2(local.x * c + local.y * s, -local.x * s + local.y * c);
        MeshBuilder::Box box = Plain(at, half, b.yaw, b.top, b.top + h, wall);
        box.roof = {0.82f, 0.81f, 0.78f, 1.0f}; // the coping
        mb.AddBox(box);
    };
    side({0.0f, b.half.y - t}, {b.half.x, t});
    side({0.0f, -b.half.y + t}, {b.half.x, t});
    side({b.half.x - t, 0.0f}, {t, b.half.y - 2.0f * t});
    side({-b.half.x + t, 0.0f}, {t, b.half.y - 2.0f * t});
}

void AddBuilding(MeshBuilder& mb, const CityPlan::Building& b, bool parapets) {
    MeshBuilder::Box box;
    box.centre = b.centre;
    box.half = b.half;
    box.yaw = b.yaw;
    box.base = b.base;
    box.top = b.top;
    box.wall = b.facade;
    box.roof = b.roof;
    // Darker towards the street: light that reaches the bottom of a street canyon is less.
    box.foot = b.ring == CityPlan::Ring::Skyline ? 0.75f : 0.45f;
    box.uv_scale = WindowScale;
    // Both offsets move in eighths of the picture. A shift of 0.3 gives floor(2.4) / 8 = 0.25 and
    // floor(19.2) / 8 = 2.375; on a repeating picture the whole part drops out, which leaves 64
    // patterns.
    box.uv_offset = {std::floor(b.window_shift * 8.0f) / 8.0f,
                     std::floor(b.window_shift * 64.0f) / 8.0f};
    box.roof_uv = CityTexture::Plain;
    mb.AddBox(box);
    if (parapets && b.parapet && b.ring == CityPlan::Ring::Near) {
        AddParapet(mb, b);
    }
    if (b.ring == CityPlan::Ring::Near) {
        // The pavement round the block.
        mb.Flat(b.centre, b.half + 1.8f, b.yaw, b.base + 0.15f, {0.46f, 0.46f, 0.47f, 1.0f},
                CityTexture::Plain);
    }
}

void AddClutter(MeshBuilder& mb, const CityPlan::Clutter& c) {
    const glm::vec2 at{c.centre.x, c.centre.z};
    const float base = c.centre.y - c.size.y * 0.5f, top = c.centre.y + c.size.y * 0.5f;
    MeshBuilder::Box box =
        Plain(at, glm::vec2(c.size.x, c.size.z) * 0.5f, 0.0f, base, top, c.color);
    box.foot = 0.7f;
    mb.AddBox(box);
    if (c.round) {
        // Two squares a quarter turn apart read as a round tank; legs lift it off the roof.
        box.yaw = 0.785398f;
        mb.AddBox(box);
        // The two low bits of i pick the corner: 1 is (+0.9, -0.9), 2 is (-0.9, +0.9). The legs
        // are 1 m long, the same metre by which the planner lifts a tank.
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 leg = at + glm::vec2(i & 1 ? 0.9f : -0.9f, i & 2 ? 0.9f : -0.9f);
            mb.AddBox(
                Plain(leg, glm::vec2(0.1f), 0.0f, base - 1.0f, base, {0.25f, 0.25f, 0.27f, 1}));
        }
    }
}

// The lamp head hangs out along +x from the top of the post.
constexpr glm::vec3 kLampHead{0.5f, 5.95f, 0.0f};

void AddStreetLight(MeshBuilder& mb, glm::vec3 foot) {
    const glm::vec4 metal{0.22f, 0.23f, 0.25f, 1.0f};
    const glm::vec2 at{foot.x, foot.z};
    mb.AddBox(Plain(at, glm::vec2(0.12f), 0.0f, foot.y, foot.y + 6.0f, metal));
    // The head spans 5.8 to 6.1 m above the foot, so it swallows the top of the 6 m post.
    MeshBuilder::Box head = Plain(at + glm::vec2(kLampHead.x, kLampHead.z), {0.6f, 0.25f}, 0.0f,
                                  foot.y + kLampHead.y - 0.15f, foot.y + kLampHead.y + 0.15f,
                                  {0.9f, 0.88f, 0.8f, 1.0f});
    head.uv_offset = CityTexture::Glow;
    head.roof_uv = CityTexture::Glow;
    head.bottom = true;
    mb.AddBox(head);
}

} // namespace

glm::vec3 StreetLightHead(glm::vec3 foot) {
    return foot + kLampHead;
}

std::shared_ptr<eng::Mesh> Build(const CityPlan& plan, const CitySite& site) {
    auto mesh = std::make_shared<eng::Mesh>();
    MeshBuilder mb(*mesh);
    // Nearest first, the street last: the renderer then skips shading what a nearer face
    // already covers (the street behind the blocks, the blocks behind the decks' own
    // buildings), which is most of the city on the software renderer.
    const glm::vec2 middle = (plan.ground_min + plan.ground_max) * 0.5f;
    std::vector<const CityPlan::Building*> order;
    for (const CityPlan::Building& b : plan.buildings) {
        order.push_back(&b);
    }
    // Rings sort by their order in the enum, so reordering Ring changes the drawing order. The
    // stable sort keeps plan order on ties: a tower shares its block's centre and stays behind it.
    std::stable_sort(order.begin(), order.end(), [&](const auto* a, const auto* b) {
        if (a->ring != b->ring) {
            return a->ring < b->ring;
        }
        return glm::distance(a->centre, middle) < glm::distance(b->centre, middle);
    });
    for (const CityPlan::Building* b : order) {
        AddBuilding(mb, *b, plan.parapets);
    }
    for (const CityPlan::Clutter& c : plan.clutter) {
        AddClutter(mb, c);
    }
    for (glm::vec3 light : plan.street_lights) {
        AddStreetLight(mb, light);
    }
    const CityStyle& style = CityStyle::Named(site.style);
    // Runs 800 m past the planned ground so that the skyline has street under it too.
    mb.Flat(middle, (plan.ground_max - plan.ground_min) * 0.5f + 800.0f, 0.0f, plan.street,
            style.street, CityTexture::Plain);
    mesh->mark_changed();
    return mesh;
}

} // namespace CityMeshes
