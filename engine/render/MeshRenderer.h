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
//
// A copy (World::instantiate) shares what the template shares and owns a copy of what the
// template owns: recolouring either one afterwards leaves the other as it was.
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
    const MaterialRef& shared_material() const { return material_.ref; }
    void set_shared_material(MaterialRef material) {
        material_.ref = std::move(material);
        material_.owned = false;
    }
    // This renderer's own material: the shared one is copied on first use, so changing
    // its colour leaves every other renderer as it was.
    Material& material();

private:
    // The material and whether this renderer owns it. Copying a slot that owns its
    // material copies the material too, so two renderers never own one material.
    struct MaterialSlot {
        MaterialRef ref;
        bool owned = false;

        MaterialSlot() = default;
        MaterialSlot(const MaterialSlot& other)
            : ref(other.owned && other.ref ? std::make_shared<Material>(*other.ref) : other.ref),
              owned(other.owned) {}
        MaterialSlot& operator=(const MaterialSlot& other) {
            MaterialSlot copy(other);
            ref = std::move(copy.ref);
            owned = copy.owned;
            return *this;
        }
    };
    MaterialSlot material_;
};

} // namespace eng
