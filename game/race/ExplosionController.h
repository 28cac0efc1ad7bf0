#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <vector>

// An explosion effect: throws its parts (each with a rigid body), hides others and plays
// its particle effect. The lap line's guard sets it off.
class ExplosionController : public eng::Component {
public:
    // Hidden by the explosion.
    std::vector<eng::Handle<eng::GameObject>> partsToDeactive;
    // Thrown by the explosion; each carries a rigid body.
    std::vector<eng::Handle<eng::GameObject>> partsToExplode;
    // The particle effect.
    eng::Handle<eng::GameObject> particle;

    void Explode();

    // The push on each part: an impulse from the component's position.
    static constexpr float Force = 100.0f;
    static constexpr float Radius = 20.0f;
    static constexpr float UpwardsModifier = 20.0f;
};
