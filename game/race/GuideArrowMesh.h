#pragma once
#include "engine/render/Mesh.h"

#include <memory>

// The guide arrow's shape: a flat, thick arrow (a shaft and a wide head) lying in the
// x-z plane and pointing along +z, flat-shaded, 1.3 m long and 0.84 m across the head.
// Seen from the chase camera, behind and above, it shows its whole outline; from the
// side, its depth still shows which way it points.
namespace GuideArrowMesh {

std::shared_ptr<eng::Mesh> Build();

} // namespace GuideArrowMesh
