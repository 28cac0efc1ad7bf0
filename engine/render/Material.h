#pragma once
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace eng {

// How a surface looks: a colour, an optional texture and a glow. Materials are shared:
// several renderers (or the scene's sky) may point at one, so changing a shared material
// changes all of them; MeshRenderer::material() makes a private copy first.
struct Material {
    // A name for logs and lookups; default empty.
    std::string name;
    // RGBA base colour, each 0..1; default opaque white. Alpha below 1 draws blended.
    glm::vec4 color{1.0f};
    // Name of a texture multiplied with `color`; default empty (colour only).
    std::string texture;
    // Light the surface gives off itself (brake lights, checkpoints), RGB 0..1; default none.
    glm::vec4 emission{0.0f};
    // How much the scene's rain (RenderSettings::wetness) soaks the surface where it faces
    // up, 0..1: roofs, decks and ramps take it, a rider's clothes do not. Default 0.
    float wet = 0.0f;
    // For sky materials: the colour at the horizon, blended up to `color` at the zenith.
    glm::vec4 horizon_color{1.0f};
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef make_material(std::string name, glm::vec4 color) {
    auto material = std::make_shared<Material>();
    material->name = std::move(name);
    material->color = color;
    return material;
}

} // namespace eng
