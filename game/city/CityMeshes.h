#pragma once
#include "game/city/CityPlan.h"
#include "game/city/CitySite.h"

#include "engine/render/Mesh.h"

#include <memory>

// Turns a plan into drawable geometry: every building, the street, the lamps and the
// skyline go into one mesh (one buffer, one draw), coloured per corner so the walls
// darken towards the street. All faces are drawn with the CityTexture picture.
namespace CityMeshes {

std::shared_ptr<eng::Mesh> Build(const CityPlan& plan, const CitySite& site);

// The painted and shaded detail of the level's own pieces, in one mesh of the same kind:
// parking bays and seams on decks, shading where a piece stands on a deck, coping on
// parapets, hazard stripes along ramp edges. Empty when the site has nothing for it.
std::shared_ptr<eng::Mesh> BuildSurfaceDetail(const CitySite& site);

// The middle of the lamp head of the street light whose post stands at `foot`.
glm::vec3 StreetLightHead(glm::vec3 foot);

} // namespace CityMeshes
