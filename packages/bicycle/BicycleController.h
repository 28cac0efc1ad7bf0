#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiEvent.h"
#include "packages/bicycle/BicycleStats.h"
#include "packages/bicycle/BicycleStunts.h"
#include "packages/bicycle/BicycleTuning.h"
#include "packages/carcontrol/VehicleController.h"

#include <array>
#include <memory>

namespace eng {
class PhysicsWorld;
class Rigidbody;
} // namespace eng

namespace pkg {

class BicyclePedals;
class BicyclePhysics;
class BicycleTumble;
class RiderAnimation;
class RiderInput;
class WheelCollider;

// The ridden bicycle, on the root of the bicycle's object tree (tagged "Player", with the
// Rigidbody). Each physics step it reads the rider input hub and drives the body through
// its own wheel and balance simulation (see docs/BICYCLE.md):
//   - `Vertical` > 0 pedals, `Horizontal` steers and leans, `rearBrakeOn` brakes;
//   - `restartBike` rights the bicycle where it stands, `fullRestartBike` also stops it;
//   - `reverse` is cleared; `isCrashed` is set on a hard impact or a lean past the limit,
//     and a crashed bicycle is righted where it lies after the tuning's righting delay.
// Moving the root transform moves the bicycle; clearing the body's velocity stops it.
//
// Its inherited VehicleController values mirror the ride: throttleInput (pedalling),
// brakeInput (rear brake), steerInput and speed (km/h, signed).
class BicycleController : public VehicleController {
public:
    BicycleController();
    BicycleController(const BicycleController& other);
    ~BicycleController() override;

    // The ridden bicycle's speed over the ground in km/h, rounded to 0.1; the last bicycle
    // stepped writes it. 0 before the first step.
    static inline float bikeSpeed = 0.0f;

    // The hub to read; empty means the live hub (RiderInput::live).
    eng::Handle<RiderInput> input;
    // Centre-of-mass marker, a child of the root: its local position is the centre of mass
    // (so a crank's sway of it is felt). Found as the child "CoM" when first started.
    eng::Handle<eng::Transform> CoM;
    // Raised once each time the bicycle crashes (the race binds its damage to it).
    eng::UiEvent<> onCrash;
    // This bicycle's tuning; starts as BicycleTuning::current().
    BicycleTuning tuning;

    // The garage stats (upgrades included) set top speed, pedal force and steering.
    void SetStats(const BicycleStats& stats);
    void SetSpeed(float speed);
    void SetAcceleration(float acceleration);
    void SetControl(float control);
    const BicycleStats& stats() const { return stats_; }
    // What the stats make of the tuning: m/s, m/s^2, 1/s.
    float topSpeed() const;
    float pedalAcceleration() const;
    float steerRate() const;

    // Lying crashed (also mirrored into the hub's isCrashed).
    bool crashed() const { return crashed_; }
    // Rights the bicycle where it stands, on its wheels over the ground there, keeping its
    // speed along its heading.
    void Restart();
    // Rights it and stops it dead.
    void FullRestart();

    // Current state, for the rider figure, sounds and tests.
    float leanDegrees() const;  // roll, positive to the right
    float steerDegrees() const; // handlebar angle, positive to the right
    float crankDegrees() const; // pedal crank angle, grows while pedalling forward
    bool frontGrounded() const;
    bool rearGrounded() const;
    // The hop and the manual on the hub's stunt button (see BicycleStunts).
    const BicycleStunts& stunts() const { return stunts_; }
    // A bunny hop now, as a tap of the stunt button would (if both tyres are down).
    void BunnyHop() { hop_requested_ = true; }
    // The crank and rider components it found ("bicycle_pedals", "char_anim"), if any.
    BicyclePedals* pedals() const;
    RiderAnimation* rider() const;

    void awake() override;
    void start() override;
    void on_enable() override;
    void on_disable() override;
    void fixed_update() override;
    void update() override;

private:
    friend class BicyclePhysics;
    RiderInput* hub() const;
    // Inside the physics step: mark the crash; the signal is raised after the step.
    void crash();
    // Inside the physics step: a script moved the bicycle, which rights it.
    void righted_by_script();
    void raise_pending_crash();
    void right_after_crash();
    void read_hub(RiderInput* in);
    void turn_crank(float dt);
    void do_stunts(const RiderInput* in);
    void show_the_ride();
    eng::PhysicsWorld* physics_world() const;
    glm::vec3 ride_height_above_ground(glm::vec3 position) const;

    BicycleStats stats_;
    bool crashed_ = false;
    bool crash_signal_pending_ = false;
    float crashed_for_ = 0.0f; // seconds lying crashed
    float crank_degrees_ = 0.0f;
    BicycleStunts stunts_;
    bool hop_requested_ = false;
    eng::Handle<eng::Rigidbody> body_;
    eng::Handle<BicyclePedals> pedals_;
    eng::Handle<RiderAnimation> rider_;
    eng::Handle<BicycleTumble> look_;
    eng::Handle<eng::Transform> crank_;
    std::array<eng::Handle<WheelCollider>, 2> wheels_; // front, rear
    std::unique_ptr<BicyclePhysics> physics_; // made when first stepped in a world with physics
};

} // namespace pkg
