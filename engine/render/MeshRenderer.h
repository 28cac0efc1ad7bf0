#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>
#include <memory>

namespace eng {

// The simple shapes the game's scenery is built from; sizes are the full extents in metres.
enum class MeshShape {
    Box,      // size = width, height, depth
    Ramp,     // a wedge rising along +z: size = width, end height, length
    Cylinder, // axis along y: size.x = diameter, size.y = height
    Capsule,  // axis along y: size.x = diameter, size.y = total height
    Sphere,   // size.x = diameter
    Custom,   // `mesh`
};

// Draws a shape or a mesh with a material at its object's transform, while the component
// is enabled and its object active. Kept as data; a drawing backend reads it.
class MeshRenderer final : public Component {
public:
    // What to draw; default a 1 m box.
    MeshShape shape = MeshShape::Box;
    // Extents of `shape` in metres (see MeshShape); default 1 x 1 x 1.
    glm::vec3 size{1.0f};
    // The geometry for MeshShape::Custom; shared, so a code-built mesh can be drawn by several.
    std::shared_ptr<Mesh> mesh;
    // Throws a shadow from the sun; default true.
    bool cast_shadows = true;

    // The material as assigned, possibly shared with other renderers.
    const MaterialRef& shared_material() const { return material_; }
    void set_shared_material(MaterialRef material) {
        material_ = std::move(material);
        owns_material_ = false;
    }
    // This renderer's own material: the shared one is copied on first use, so changing
    // its colour leaves every other renderer as it was.
    Material& material();

private:
    MaterialRef material_;
    bool owns_material_ = false;
};

} // namespace eng
