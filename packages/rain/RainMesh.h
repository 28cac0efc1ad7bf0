#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace pkg {

// Falling rain as one mesh of thin vertical streaks, drawn by a MeshRenderer on the same
// object (given the mesh when it has none). The streaks fill a box that hangs below the
// object, fall through it and start again at its top. The mesh is built when the
// component starts, with half the drops at a low quality level (see RainQualitySource).
class RainMesh : public eng::Component {
public:
    // Drops at full quality. Default 400.
    int particleCount = 400;
    // The box the drops fill: width (x), height (y, downwards from the object), depth (z),
    // metres. Default 30 x 25 x 30.
    glm::vec3 areaSize{30.0f, 25.0f, 30.0f};
    // Length and width of one streak, metres. Defaults 0.6 and 0.02.
    float dropLength = 0.6f;
    float dropWidth = 0.02f;
    // Falling speed, metres per second of scaled time. Default 12.
    float fallSpeed = 12.0f;

    // Builds the mesh again (reading the quality level again).
    void Rebuild();
    // How many drops the last build made.
    int builtParticleCount() const { return static_cast<int>(drops_.size()); }
    const std::shared_ptr<eng::Mesh>& mesh() const { return mesh_; }

    void awake() override;
    void start() override;
    void update() override;

private:
    int drops_for_quality() const;
    void write_drop(std::size_t index);

    std::shared_ptr<eng::Mesh> mesh_;
    std::vector<glm::vec3> drops_; // top point of each streak, in the object's space
};

} // namespace pkg
