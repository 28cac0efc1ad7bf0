#pragma once
#include "packages/bicycle/BicycleStats.h"

#include <string>

namespace pkg {

// Every number that sets how the bicycle rides, in one place. The shipped values live in
// data/bicycle/tuning.toml (documented there); the game reads that file once at start with
// `load_file` and installs it with `set_current`, so the feel is tuned without a rebuild.
// The defaults below equal the shipped file, so a bicycle built without it rides the same.
struct BicycleTuning {
    // Body.
    float mass = 85.0f;                 // kg, frame and rider together
    float centre_of_mass_height = 0.7f; // m above the ground, standing at rest
    float linear_damping = 0.02f;       // fraction of velocity lost per second
    float angular_damping = 0.4f;

    // Wheels and suspension.
    float wheelbase = 1.05f;            // m between the axles
    float wheel_radius = 0.33f;         // m
    float suspension_rest = 0.12f;      // m of suspension travel at rest
    float suspension_stiffness = 40.0f; // spring rate per kg of body, 1/s^2
    float suspension_damping = 4.5f;    // damper rate per kg of body, 1/s
    float lateral_grip = 12.0f;         // sideways grip per kg, 1/s (velocity killed per step)
    float rolling_resistance = 0.15f;   // m/s^2 of slowing when coasting

    // Drive: top speed and pedal force from the stats.
    float top_speed_per_speed_stat = 0.1f;           // (m/s) per point of Speed
    float top_speed_min = 5.0f;                      // m/s
    float pedal_force_per_acceleration_stat = 0.12f; // (m/s^2) per point of Acceleration
    float brake_deceleration = 6.0f;                 // m/s^2 with the rear brake on

    // Steering and balance.
    float max_steer_degrees = 35.0f;           // at walking pace
    float steer_narrowing_speed = 6.0f;        // m/s at which the steer range halves
    float steer_rate_per_control_stat = 0.06f; // (1/s) of steer response per point of Control
    float lean_kp = 60.0f;                     // 1/s^2, balance stiffness per unit of roll inertia
    float lean_kd = 12.0f;                     // 1/s, balance damping
    float max_lean_degrees = 45.0f;            // lean target clamp
    float air_control = 2.0f;                  // rad/s^2 of pitch and roll the rider has in the air

    // Crash.
    float crash_lean_degrees = 70.0f; // lean past this is a crash
    float crash_impact_speed = 7.0f;  // m/s lost in one step against something is a crash

    // The garage stats give top speed, pedal force and steering response.
    float top_speed(const BicycleStats& stats) const;          // m/s
    float pedal_acceleration(const BicycleStats& stats) const; // m/s^2
    float steer_rate(const BicycleStats& stats) const;         // 1/s

    // The tuning every bicycle built from now on starts with.
    static const BicycleTuning& current();
    static void set_current(const BicycleTuning& tuning);

    // Reads a tuning file: keys missing from it keep the defaults. Returns false and leaves
    // `out` as it was when the file cannot be read or parsed; `error` then says why.
    static bool load_file(const std::string& path, BicycleTuning& out, std::string& error);
    static bool load_text(const std::string& text, BicycleTuning& out, std::string& error);
};

} // namespace pkg
