#pragma once
#include "packages/tween/TweenOptions.h"

namespace eng {
class GameObject;
}

namespace pkg {

// Entry points of the tweening package. Each animates one property of a scene object
// through a TweenRunner that it adds to the object when missing; the animation runs on
// the runner's frame updates, so it pauses while the object is inactive.
class Tween {
public:
    // Jumps the object's local scale to the axes given ("x", "y", "z"; others keep their
    // value) and animates it back to the scale it had, over "time" seconds along
    // "easeType". Starting again while a scale animation is still running on the object
    // takes over that animation's end scale, so the object always returns to its full size.
    static void ScaleFrom(eng::GameObject& target, const TweenOptions& options);
};

} // namespace pkg
