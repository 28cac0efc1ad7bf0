#pragma once
#include "engine/core/Component.h"

namespace pkg {

// Where the rain effect learns the game's graphics quality level. The effect looks the
// scene up for a component of this kind when it builds its mesh; a game supplies one (its
// quality manager) by deriving from it. Without one the effect builds at full quality.
class RainQualitySource : public eng::Component {
public:
    // Levels below this build half the drops (integer division).
    static constexpr int kHalfDropsBelow = 211;

    virtual int quality_level() const = 0;
};

} // namespace pkg
