#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace pkg {

class FrontCameraSource;

// The bicycle's camera rig: a back view that follows `cameraTarget`, and a front view that
// a scene's FrontCameraSource names. `SwitchCamera` toggles between the two. While the
// rider lies crashed (the live hub's isCrashed) the front view gives way to the back view,
// so the player sees the bicycle when righting it.
class CameraSwitcher : public eng::Component {
public:
    // The object of the back (chase) camera; set by the scene.
    eng::Handle<eng::GameObject> backCamera;
    // What the cameras look at and follow: the ridden bicycle's root; set by the spawner.
    eng::Handle<eng::Transform> cameraTarget;
    // The front view is showing; false at start.
    bool IsFrontCamera = false;

    // Finds the scene's front camera source (once) and swaps the back camera object for its
    // front view, or back again. Without a source in the scene it does nothing.
    void SwitchCamera();

    // The live hub says the rider is crashed.
    bool riderCrashed() const;

    // Leaves the front view when the rider crashes.
    void update() override;

private:
    eng::Handle<FrontCameraSource> source_;
};

} // namespace pkg
