#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace pkg {

// Where the camera switcher finds the rider's front view. The switcher looks the scene up
// for a component of this kind when it is asked to switch; a game supplies one (a
// scene-placed controller naming the front camera object) by deriving from it.
class FrontCameraSource : public eng::Component {
public:
    virtual eng::GameObject* front_camera_view() const = 0;
};

} // namespace pkg
