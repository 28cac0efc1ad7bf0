#pragma once
#include "engine/core/Component.h"

namespace pkg {

// What the bicycle needs of the crank component on its "bicycle_pedals" object. A game's
// pedal component derives from this; the bicycle finds it there when first started.
class BicyclePedals : public eng::Component {
public:
    // A stunt holds the rider's weight where the stunt put it: while set, the bicycle
    // leaves the centre-of-mass marker's sway out of its balance. Set in the scene.
    bool stuntIsOn = false;
};

} // namespace pkg
