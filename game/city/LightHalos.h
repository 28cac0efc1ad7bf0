#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

// Soft halos round the city's lamps, lit only while the sky makes lamps glow (dusk and
// night): on its object's MeshRenderer, it follows the scene's glow colour each frame and
// switches the renderer off by day. The halos of a whole district are one mesh and one
// draw; the renderer's material is expected black and translucent, so a halo is only the
// light it gives off.
class LightHalos : public eng::Component {
public:
    // How strongly the halos give off the sky's glow colour; default 0.9.
    float strength = 0.9f;
    // The glow's colour is multiplied by this (an antenna's red lamp); default white.
    glm::vec3 tint{1.0f};
    // A lamp to follow: the halo shows only while its glow is on (a blinking beacon).
    // Default none: the halo follows the sky alone.
    eng::Handle<eng::MeshRenderer> lamp;

    // A halo of `radius` metres round each of `centres`: three crossed discs (upright
    // along x, upright along z, flat), opaque-ish at the centre and clear at the rim,
    // so one shows from any side without turning to the camera.
    static std::shared_ptr<eng::Mesh> BuildMesh(const std::vector<glm::vec3>& centres,
                                                float radius);

    void late_update() override;
};
