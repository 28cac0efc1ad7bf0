#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "packages/aicar/AICarController.h"
#include "packages/carcontrol/WheelCollider.h"

class SAICSkidmarks;

// On each wheel of an AI opponent car: leaves a mark while the wheel slips and the car
// moves faster than 1 unit per second; the mark grows more opaque with the slip.
class SAICWheelCollider : public eng::Component {
public:
    // The AI car; set by the scene. Only the rigid body on its object is used.
    eng::Handle<pkg::AICarController> carController;
    // The car's body, taken from carController's object when first started.
    eng::Handle<eng::Rigidbody> carRigid;
    // Sideways slip above which the wheel marks. Default 0.25.
    float startSlipValue = 0.25f;
    // The scene's mark mesh, found when first started; none means no marks.
    eng::Handle<SAICSkidmarks> skidmarks;
    // The section this wheel added in the previous step; -1 while the mark is broken.
    int lastSkidmark = -1;
    // The wheel collider on this object, taken when first started.
    eng::Handle<pkg::WheelCollider> wheelCollider;
    // Absolute sideways and forward slip of the last step.
    float wheelSlipAmountSideways = 0.0f;
    float wheelSlipAmountForward = 0.0f;

    void start() override;
    void fixed_update() override;
};
