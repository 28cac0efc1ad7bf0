#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

// Flies its object along x at a constant speed while it bobs around world height 0.
class MovingBird : public eng::Component {
public:
    // Added to x at every physics step, world units per step.
    float horizontalSpeed = 0.0f;
    // Angular speed of the bobbing, radians per second of real time.
    float verticalSpeed = 0.0f;
    // Height of the bobbing, world units; the object bobs around y = 0, not where placed.
    float amplitude = 0.0f;

    void start() override;
    void fixed_update() override;

private:
    glm::vec3 tempPosition{0.0f}; // the position given at each physics step
};
