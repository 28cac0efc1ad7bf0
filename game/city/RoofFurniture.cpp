/*
 * Draws a named kind of roof furniture as a handful of simple shapes parented to the piece. Build
 * looks the kind up in Table and passes a Parts to its function, which calls Parts::Add for each
 * shape. Places and extents are fractions of the piece's size, measured from its centre, so -0.5
 * to 0.5 spans the box on each axis and one recipe fits many sizes. Kinds reads the same table, so
 * a new entry there is both listed and buildable.
 */
#include "game/city/RoofFurniture.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/city/BlinkingLight.h"

#include <functional>
#include <map>

namespace RoofFurniture {
namespace {

using eng::MeshShape;

// Holds references and lives only for the duration of one Build call, so builders must not keep
// it.
struct Parts {
    eng::World& world;
    eng::GameObject& piece;
    glm::vec3 size;
    glm::vec4 color;

    // A part at `at` (in the piece's frame, as fractions of its size from its centre)
    // of `extent` (fractions of its size).
    eng::MeshRenderer& Add(const char* name, MeshShape shape, glm::vec3 at, glm::vec3 extent,
                           glm::vec4 colour) const {
        eng::GameObject& part = world.create(name, &piece);
        part.transform().set_local_position(at * size);
        auto& mesh = part.add_component<eng::MeshRenderer>();
        mesh.shape = shape;
        mesh.size = extent * size;
        auto material = eng::make_material(name, colour);
        material->wet = 1.0f;
        mesh.set_shared_material(std::move(material));
        return mesh;
    }
};

constexpr glm::vec4 Metal{0.72f, 0.74f, 0.76f, 1.0f};
constexpr glm::vec4 Dark{0.2f, 0.21f, 0.23f, 1.0f};

void AcUnit(const Parts& p) {
    // Centre -0.05 and height 0.9 span -0.5 to 0.4, leaving the top tenth for the grille and hub.
    p.Add("Casing", MeshShape::Box, {0, -0.05f, 0}, {1, 0.9f, 1}, p.color);
    p.Add("Grille", MeshShape::Cylinder, {0, 0.42f, 0}, {0.7f, 0.08f, 0.7f}, Dark);
    p.Add("Hub", MeshShape::Cylinder, {0, 0.47f, 0}, {0.15f, 0.05f, 0.15f}, Metal);
}

void Vent(const Parts& p) {
    p.Add("Curb", MeshShape::Box, {0, -0.4f, 0}, {1, 0.2f, 1}, p.color);
    p.Add("Duct", MeshShape::Cylinder, {0, 0.0f, 0}, {0.6f, 0.7f, 0.6f}, Metal);
    p.Add("Cap", MeshShape::Cylinder, {0, 0.42f, 0}, {0.85f, 0.16f, 0.85f}, Metal);
}

void WaterTank(const Parts& p) {
    const glm::vec4 wood{0.55f, 0.4f, 0.28f, 1.0f};
    // Only this exact grey is swapped for wood; a colour that differs in any channel is kept.
    p.Add("Tank", MeshShape::Cylinder, {0, 0.08f, 0}, {1, 0.62f, 1},
          p.color == glm::vec4(0.6f, 0.6f, 0.62f, 1.0f) ? wood : p.color);
    p.Add("Lid", MeshShape::Cylinder, {0, 0.43f, 0}, {0.8f, 0.1f, 0.8f}, Dark);
    p.Add("Hoop", MeshShape::Cylinder, {0, 0.2f, 0}, {1.02f, 0.03f, 1.02f}, Dark);
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i pick the signs of x and z, so 0 to 3 visit the four corners.
        p.Add("Leg", MeshShape::Box, {i & 1 ? 0.35f : -0.35f, -0.38f, i & 2 ? 0.35f : -0.35f},
              {0.06f, 0.24f, 0.06f}, Dark);
    }
}

void StairHut(const Parts& p) {
    p.Add("Walls", MeshShape::Box, {0, -0.04f, 0}, {1, 0.92f, 1}, p.color);
    p.Add("Roof", MeshShape::Box, {0, 0.46f, 0}, {1.06f, 0.08f, 1.06f}, Dark);
    // Centred on the wall's face at z = -0.5, so half its 0.04 thickness stands out in front.
    p.Add("Door", MeshShape::Box, {0.15f, -0.15f, -0.5f}, {0.3f, 0.65f, 0.04f},
          {0.35f, 0.3f, 0.28f, 1});
}

void Antenna(const Parts& p) {
    p.Add("Foot", MeshShape::Box, {0, -0.47f, 0}, {1, 0.06f, 1}, Dark);
    p.Add("Mast", MeshShape::Cylinder, {0, 0.0f, 0}, {0.12f, 0.94f, 0.12f}, Metal);
    p.Add("Bar", MeshShape::Box, {0, 0.2f, 0}, {0.9f, 0.02f, 0.05f}, Metal);
    p.Add("Bar", MeshShape::Box, {0, 0.32f, 0}, {0.6f, 0.02f, 0.05f}, Metal);
    eng::MeshRenderer& lamp = p.Add("Beacon", MeshShape::Sphere, {0, 0.44f, 0}, {0.2f, 0.2f, 0.2f},
                                    {0.6f, 0.05f, 0.05f, 1});
    lamp.cast_shadows = false;
    p.piece.add_component<BlinkingLight>().lamp = lamp;
}

void Skylight(const Parts& p) {
    p.Add("Frame", MeshShape::Box, {0, -0.2f, 0}, {1, 0.6f, 1}, p.color);
    // The panes reach from 0.02 to 0.46 on either side, leaving a 0.04 gap in the middle, and rest
    // on the frame's top at 0.1.
    p.Add("Glass", MeshShape::Box, {-0.24f, 0.15f, 0}, {0.44f, 0.1f, 0.9f}, {0.45f, 0.6f, 0.7f, 1});
    p.Add("Glass", MeshShape::Box, {0.24f, 0.15f, 0}, {0.44f, 0.1f, 0.9f}, {0.45f, 0.6f, 0.7f, 1});
}

const std::map<std::string, std::function<void(const Parts&)>>& Table() {
    static const std::map<std::string, std::function<void(const Parts&)>> table{
        {"ac_unit", AcUnit},     {"vent", Vent},       {"water_tank", WaterTank},
        {"stair_hut", StairHut}, {"antenna", Antenna}, {"skylight", Skylight}};
    return table;
}

} // namespace

const std::vector<std::string>& Kinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> names;
        // A std::map iterates in key order, so the list comes out alphabetical whatever the order
        // in Table.
        for (const auto& [name, build] : Table()) {
            names.push_back(name);
        }
        return names;
    }();
    return kinds;
}

void Build(eng::World& world, eng::GameObject& piece, const std::string& kind, glm::vec3 size,
           glm::vec4 color) {
    const auto found = Table().find(kind);
    if (found != Table().end()) {
        found->second(Parts{world, piece, size, color});
    }
}

} // namespace RoofFurniture
