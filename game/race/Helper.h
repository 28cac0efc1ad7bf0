#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// The guide arrow: turns (about the vertical only) towards the checkpoint to reach next,
// and hides its mesh while it is within DistanceToHide of it, while the race is over and in
// a free ride.
class Helper : public eng::Component {
public:
    // Within this distance of the target (metres) the arrow's mesh is switched off; it
    // shows again once the next target is farther away. Default 5.
    float DistanceToHide = 5.0f;

    void update() override;

private:
    eng::Handle<eng::GameObject> Target;
};
