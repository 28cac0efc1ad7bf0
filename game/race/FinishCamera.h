#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "packages/cameras/SmoothLookAt.h"

// The finish shot. When the rider wins, the screen travels from the chase camera to a
// camera standing ahead of the rider and to one side, which watches them brake to a stop
// past the line and stays on them under the results; when the race goes on again it gives
// the screen back. It is placed once, at the finish, where a sphere cast from the rider
// says it is clear of walls, and turns after the rider by its look-at. Its camera is a shot
// (SceneParts::AddShotCamera), switched on and off here only.
class FinishCamera : public eng::Component {
public:
    // The shot's camera, on this object; off until the finish.
    eng::Handle<eng::Camera> camera;
    // The look-at on this object that keeps the rider in view while the shot shows.
    eng::Handle<pkg::SmoothLookAt> look;
    // Where the shot stands from the rider at the finish, metres along their way, to
    // their right, and above them. Defaults 9, 4 and 2.
    float ahead = 9.0f;
    float side = 4.0f;
    float height = 2.0f;
    // Room kept from a wall, metres. Default 0.4.
    float clearance = 0.4f;

    void start() override;
    void late_update() override;

private:
    void Place(const eng::Transform& rider);
    bool shown_ = false;
};
