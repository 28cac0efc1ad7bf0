#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

// Keeps the falling-rain object above and a little behind the camera, turned with the
// camera's heading, every frame.
class SnowController : public eng::Component {
public:
    // The camera to follow; set by the scene.
    eng::Handle<eng::Camera> Camera;
    // The falling-rain object that is moved; nothing happens while it is unset.
    eng::Handle<eng::GameObject> RainFallParticleSystem;
    // Height above the camera, world units. Default 25.
    float RainHeight = 25.0f;
    // Offset along the heading followed, world units; negative is behind. Default -7.
    float RainForwardOffset = -7.0f;

    void update() override;
};
