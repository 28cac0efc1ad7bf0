#pragma once
#include "engine/app/Random.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

// Raindrops landing round the camera: each a ring that spreads and fades on the surface it
// hit, with a crown of droplets thrown up from it. A drop falls where a ray straight down
// from high over the camera first meets something solid and still that faces up (a deck,
// a ramp, a box's top): never in the air between the roofs, never under a roof, never on
// the rider. Drops land mostly ahead of the camera, where they are seen. The splashes are
// one code-built mesh on this object's MeshRenderer (given one when it has none), rebuilt
// each frame; the object stays at the world's origin. The places come from the component's
// own seeded generator and the scaled time, so the same run splashes alike. Shows from the
// Medium quality level; below it the mesh stays empty and nothing is cast.
class RainSplashes : public eng::Component {
public:
    struct Splash {
        glm::vec3 at;     // where the drop landed, on the surface
        glm::vec3 normal; // the surface's, facing up
        float age;        // seconds since
        float heading;    // the crown's turn, radians
    };

    // Drops land round this camera (the chase camera: it goes on following while the
    // rider's view shows). Set by the scene.
    eng::Handle<eng::Camera> camera;
    // Drops landing a second, and how far from the camera, metres. Defaults 120, 1.5 to 13.
    float perSecond = 120.0f;
    float nearest = 1.5f;
    float farthest = 13.0f;
    // How far to each side of the camera's heading drops land, degrees. Default 70.
    float spread = 70.0f;
    // How long a splash lasts, seconds, and its ring's last radius, metres. 0.5 and 0.4.
    float lifetime = 0.5f;
    float ringSize = 0.4f;
    // The rays start this far over the camera, metres. Default 30.
    float castHeight = 30.0f;
    // Seed of the places. Default 19.
    std::uint32_t seed = 19;

    static constexpr int ShowsFrom = 210; // Medium

    const std::vector<Splash>& splashes() const { return splashes_; }
    const std::shared_ptr<eng::Mesh>& mesh() const { return mesh_; }

    void awake() override;
    void update() override;

private:
    void land(glm::vec3 eye, float heading);
    void rebuild(glm::vec3 eye);

    std::shared_ptr<eng::Mesh> mesh_;
    std::vector<Splash> splashes_;
    eng::Random random_{19};
    float due_ = 0.0f; // drops owed to the time passed
};
