/*
 * Gives a renderer its private material: a default if none is set, otherwise a one-time copy.
 */
#include "engine/render/MeshRenderer.h"

namespace eng {

Material& MeshRenderer::material() {
    if (!material_.ref) {
        material_.ref = std::make_shared<Material>();
    } else if (!material_.owned) {
        material_.ref = std::make_shared<Material>(*material_.ref);
    }
    material_.owned = true;
    return *material_.ref;
}

} // namespace eng
