// The level pieces' own detail (part of CityMeshes): paint, seams and baked shading.
#include "game/city/CityMeshes.h"
#include "game/city/CityTexture.h"
#include "game/city/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace CityMeshes {
namespace {

using Footprint = CitySite::Footprint;

// Paint and shading lie this far above the surface they are on, metres.
constexpr float Lift = 0.02f;

// Scales only the colour and sets alpha to 1, so a darkened colour stays opaque.
glm::vec4 Shade(glm::vec4 c, float k) {
    return {glm::vec3(c) * k, 1.0f};
}

// Takes a point in the piece's own frame, (x, z) in metres from its centre, to world ground
// coordinates; at 90 degrees (1, 0) lands at centre + (0, -1).
glm::vec2 Turn(const Footprint& f, glm::vec2 local) {
    const float a = glm::radians(f.yaw_degrees), c = std::cos(a), s = std::sin(a);
    return glm::vec2(f.centre.x, f.centre.z) +
           glm::vec2(local.x * c + local.y * s, -local.x * s + local.y * c);
}

float Top(const Footprint& f) {
    return f.centre.y + f.size.y * 0.5f;
}
float Bottom(const Footprint& f) {
    return f.centre.y - f.size.y * 0.5f;
}

void Strip(MeshBuilder& mb, const Footprint& f, glm::vec2 centre, glm::vec2 half, float y,
           glm::vec4 color) {
    mb.Flat(Turn(f, centre), half, glm::radians(f.yaw_degrees), y, color, CityTexture::Plain);
}

// Parking bays along both long sides, and the joints of the slab across it.
void DeckPaint(MeshBuilder& mb, const Footprint& deck) {
    const float y = Top(deck) + Lift;
    // Work is laid out along the longer side, and the lambdas below swap the pair back to (x, z)
    // when that side is z.
    const bool long_z = deck.size.z >= deck.size.x;
    const float length = long_z ? deck.size.z : deck.size.x;
    const float width = long_z ? deck.size.x : deck.size.z;
    auto local = [&](float along, float across) {
        return long_z ? glm::vec2(across, along) : glm::vec2(along, across);
    };
    auto half = [&](float along, float across) {
        return long_z ? glm::vec2(across, along) : glm::vec2(along, across);
    };
    const glm::vec4 seam = Shade(deck.color, 0.78f);
    // Joints come every 6 m and stop 1 m short of the end: a 20 m deck runs from -10 to 10 and
    // gets them at -4, 2 and 8.
    for (float a = -length * 0.5f + 6.0f; a < length * 0.5f - 1.0f; a += 6.0f) {
        Strip(mb, deck, local(a, 0.0f), half(0.04f, width * 0.5f), y, seam);
    }
    if (width < 14.0f) {
        return; // too narrow for bays beside the riding line
    }
    const glm::vec4 paint{0.86f, 0.85f, 0.78f, 1.0f};
    const float bay = 4.5f;
    for (float side : {-1.0f, 1.0f}) {
        // Bays sit 0.5 m in from the deck's edge. At the minimum width of 14 the centre is 7 - 0.5
        // - 2.25 = 4.25, so a bay spans 2 to 6.5 and the middle 4 m stays free.
        const float across = side * (width * 0.5f - 0.5f - bay * 0.5f);
        for (float a = -length * 0.5f + 2.0f; a <= length * 0.5f - 2.0f; a += 2.6f) {
            // The extra millimetre keeps the paint from flickering against a seam at the same
            // height.
            Strip(mb, deck, local(a, across), half(0.06f, bay * 0.5f), y + 0.001f, paint);
        }
        // Closes the bays on the inner side. Length is at least the width, so at least 14 here,
        // and the half length stays positive.
        Strip(mb, deck, local(0.0f, across - side * bay * 0.5f), half(length * 0.5f - 2.0f, 0.06f),
              y + 0.001f, paint);
    }
}

// Where a piece stands on a deck, the deck darkens round its foot: a ring of faces from
// the shadowed edge out to the deck's own colour.
void ContactShade(MeshBuilder& mb, const Footprint& piece, const Footprint& deck) {
    // Half the paint's lift, so seams and bay lines stay on top of the shade.
    const float y = Top(deck) + Lift * 0.5f;
    // Taller pieces shade further, within limits: 1 m tall gives 0.5 m, 3 m tall is held at 0.9.
    const float reach = std::clamp(piece.size.y * 0.5f, 0.25f, 0.9f);
    const glm::vec4 dark = Shade(deck.color, 0.5f), clear = deck.color;
    const glm::vec2 h(piece.size.x * 0.5f, piece.size.z * 0.5f);
    const glm::vec2 in[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = in[i], b = in[(i + 1) % 4];
        // Each corner moves out diagonally by reach on both axes, so neighbouring faces share
        // their outer corners and the ring has no gaps.
        const glm::vec2 ao = a + glm::sign(a) * reach, bo = b + glm::sign(b) * reach;
        const glm::vec2 wa = Turn(piece, a), wb = Turn(piece, b), wao = Turn(piece, ao),
                        wbo = Turn(piece, bo);
        mb.Quad({{wa.x, y, wa.y}, dark, CityTexture::Plain},
                {{wb.x, y, wb.y}, dark, CityTexture::Plain},
                {{wbo.x, y, wbo.y}, clear, CityTexture::Plain},
                {{wao.x, y, wao.y}, clear, CityTexture::Plain}, {0, 1, 0});
    }
}

// Allows 5 cm between the piece's bottom and the deck's top, then tests only the piece's centre,
// so one that overhangs the edge still counts.
bool StandsOn(const Footprint& piece, const Footprint& deck) {
    if (std::abs(Bottom(piece) - Top(deck)) > 0.05f) {
        return false;
    }
    const glm::vec2 d = glm::vec2(piece.centre.x - deck.centre.x, piece.centre.z - deck.centre.z);
    const float a = glm::radians(deck.yaw_degrees), c = std::cos(a), s = std::sin(a);
    // The inverse of Turn: the world offset is rotated back into the deck's frame, where its edges
    // are axis-aligned.
    const glm::vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
    return std::abs(local.x) < deck.size.x * 0.5f && std::abs(local.y) < deck.size.z * 0.5f;
}

// A low, thin box along a deck's edge is a parapet: it gets a pale coping on top.
void Coping(MeshBuilder& mb, const Footprint& wall) {
    MeshBuilder::Box cap;
    cap.centre = {wall.centre.x, wall.centre.z};
    cap.half = glm::vec2(wall.size.x, wall.size.z) * 0.5f + 0.06f;
    cap.yaw = glm::radians(wall.yaw_degrees);
    cap.base = Top(wall);
    cap.top = Top(wall) + 0.08f;
    cap.wall = cap.roof = {0.84f, 0.83f, 0.8f, 1.0f};
    // uv_scale stays zero, so this offset puts every wall corner on the plain texel and no windows
    // appear on the coping.
    cap.uv_offset = cap.roof_uv = CityTexture::Plain;
    mb.AddBox(cap);
}

// Yellow edges along both sides of a ramp's slope and across its lip.
void RampStripes(MeshBuilder& mb, const Footprint& ramp) {
    const glm::vec4 yellow{0.95f, 0.78f, 0.1f, 1.0f};
    const float w = ramp.size.x * 0.5f, l = ramp.size.z * 0.5f, h = ramp.size.y * 0.5f;
    const float a = glm::radians(ramp.yaw_degrees), c = std::cos(a), s = std::sin(a);
    auto world = [&](float x, float y, float z) {
        return ramp.centre + glm::vec3(x * c + z * s, y, -x * s + z * c);
    };
    // The slope's normal in the ramp's own frame is (0, l, -h); turned with the ramp.
    const glm::vec3 local_n = glm::normalize(glm::vec3(0.0f, l, -h));
    const glm::vec3 normal{local_n.z * s, local_n.y, local_n.z * c};
    const glm::vec3 lift = normal * Lift;
    const float band = std::min(0.18f, w * 0.2f);
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * w, x1 = side * (w - band);
        mb.Quad({world(x0, -h, -l) + lift, yellow, CityTexture::Plain},
                {world(x1, -h, -l) + lift, yellow, CityTexture::Plain},
                {world(x1, h, l) + lift, yellow, CityTexture::Plain},
                {world(x0, h, l) + lift, yellow, CityTexture::Plain}, normal);
    }
    // The band as a fraction of the ramp's run; the floor of 0.1 avoids dividing by zero. For 0.18
    // on a 4 m ramp the lip stripe covers f from 0.955 to 1.
    const float t = band / std::max(ramp.size.z, 0.1f);
    auto on_slope = [&](float x, float f) {
        return world(x, -h + 2 * h * f, -l + 2 * l * f) + lift;
    };
    mb.Quad({on_slope(-w, 1.0f - t), yellow, CityTexture::Plain},
            {on_slope(w, 1.0f - t), yellow, CityTexture::Plain},
            {on_slope(w, 1.0f), yellow, CityTexture::Plain},
            {on_slope(-w, 1.0f), yellow, CityTexture::Plain}, normal);
}

} // namespace

std::shared_ptr<eng::Mesh> BuildSurfaceDetail(const CitySite& site) {
    auto mesh = std::make_shared<eng::Mesh>();
    MeshBuilder mb(*mesh);
    for (const Footprint& f : site.pieces) {
        // Top, Bottom and the flat paint assume level pieces, so tilted ones get nothing.
        if (!f.upright) {
            continue;
        }
        if (f.deck()) {
            DeckPaint(mb, f);
            continue;
        }
        if (f.shape == Footprint::Shape::Ramp) {
            RampStripes(mb, f);
        }
        for (const Footprint& deck : site.pieces) {
            if (deck.deck() && deck.upright && StandsOn(f, deck)) {
                ContactShade(mb, f, deck);
                const float thin = std::min(f.size.x, f.size.z);
                if (f.shape == Footprint::Shape::Box && thin <= 0.6f && f.size.y <= 1.5f) {
                    Coping(mb, f);
                }
                // The first deck found is enough: a second match would lay shade and coping twice.
                break;
            }
        }
    }
    mesh->mark_changed();
    return mesh;
}

} // namespace CityMeshes
