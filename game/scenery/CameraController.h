#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "packages/bicycle/FrontCameraSource.h"

// Names the rider's front camera view, which the bicycle's camera switcher toggles to.
class CameraController : public pkg::FrontCameraSource {
public:
    // The front camera view object; set by the scene.
    eng::Handle<eng::GameObject> FrontCameraView;

    eng::GameObject* front_camera_view() const override { return FrontCameraView.get(); }
};
