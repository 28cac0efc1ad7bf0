#include "engine/render/MeshRenderer.h"

namespace eng {

Material& MeshRenderer::material() {
    if (!material_) {
        material_ = std::make_shared<Material>();
    } else if (!owns_material_) {
        material_ = std::make_shared<Material>(*material_);
    }
    owns_material_ = true;
    return *material_;
}

} // namespace eng
