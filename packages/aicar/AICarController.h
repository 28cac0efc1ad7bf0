#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "packages/carcontrol/VehicleController.h"

#include <memory>
#include <optional>
#include <vector>

namespace eng {
class Rigidbody;
}

namespace pkg {

class AICarDrive;
class WheelCollider;

// An AI opponent car, on the car's root (with its Rigidbody; its wheels are WheelCollider
// children, its body collider is tagged "AICarCollider" so the race's triggers know it).
// While enabled it drives Bullet's raycast vehicle along `waypoints` in order, looping,
// up to `maximumSpeed`, slowing to the brake-zone speed while `inBrakeZone` is set; after
// each step every wheel reports its contact and slip in its WheelCollider.
class AICarController : public VehicleController {
public:
    AICarController();
    AICarController(const AICarController& other);
    ~AICarController() override;

    // The player's rank, set by the game when it has a save record; when set, each car
    // raises its top speed by a tenth per rank point when first started (at most 200).
    static inline std::optional<int> playerRank;

    // Top speed, km/h. Default 100.
    float maximumSpeed = 100.0f;
    // Engine time when last enabled, seconds.
    float startTime = 0.0f;
    // On enabling: engine time + a random 800..999 (not finished yet); the race's finish
    // line overwrites it with the time the car finished.
    float endTime = 0.0f;
    // Laps completed; the race's finish line counts them.
    int currentLap = 0;
    // Slow to `brakeZoneSpeed` while set. Set by entering an AIBrakeZone (or by the race).
    bool inBrakeZone = false;
    // The speed to keep in a brake zone, km/h; an entered zone's targetSpeed. Default 50.
    float brakeZoneSpeed = 50.0f;

    // The route, driven in order and looped. Set in the scene.
    std::vector<eng::Handle<eng::Transform>> waypoints;
    // A waypoint counts as reached within this many metres. Default 5.
    float waypointRadius = 5.0f;
    // Engine force at full throttle (N), brake force (N), steering lock (degrees).
    float engineForce = 3000.0f;
    float brakeForce = 8000.0f;
    float maxSteerDegrees = 30.0f;

    // Its wheels; found among its children when first started if empty.
    std::vector<eng::Handle<WheelCollider>> wheels;

    // Index of the waypoint it drives to.
    std::size_t currentWaypoint() const { return waypoint_; }
    // What brake zones call: start / stop keeping to `targetSpeed`.
    void EnterBrakeZone(float targetSpeed);
    void ExitBrakeZone();

    void on_enable() override;
    void on_disable() override;
    void start() override;
    void fixed_update() override;
    void on_trigger_enter(eng::Collider& other) override;
    void on_trigger_exit(eng::Collider& other) override;

private:
    friend class AICarDrive;
    std::size_t waypoint_ = 0;
    std::unique_ptr<AICarDrive> drive_; // made on the first step in a world with physics
};

} // namespace pkg
