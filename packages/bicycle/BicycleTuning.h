#pragma once
#include "packages/bicycle/BicycleStats.h"

#include <string>

namespace eng {
class Log;
}

namespace pkg {

// Every number that sets how the bicycle rides, in one place. The shipped values live in
// data/bicycle/tuning.toml (documented there); the game reads that file once at start
// (`install_file`), so the feel is tuned without a rebuild.
// The defaults below equal the shipped file, so a bicycle built without it rides the same.
struct BicycleTuning {
    // Body.
    float mass = 85.0f;                 // kg, frame and rider together
    float centre_of_mass_height = 0.7f; // m above the ground, standing at rest
    float roll_inertia = 12.0f;         // kg m^2 about the centre of mass
    float pitch_inertia = 20.0f;        // kg m^2
    float yaw_inertia = 10.0f;          // kg m^2
    float linear_damping = 0.0f;        // fraction of velocity lost per second
    float angular_damping = 0.3f;       // fraction of spin lost per second

    // Wheels and suspension.
    float wheelbase = 1.05f;            // m between the axles
    float wheel_radius = 0.33f;         // m
    float suspension_length = 0.2f;     // m, free length of each wheel's spring
    float suspension_stiffness = 40.0f; // spring rate per kg of bicycle, 1/s^2
    float suspension_damping = 8.0f;    // damper rate per kg of bicycle, 1/s
    float lateral_grip = 20.0f;         // 1/s: share of sideways slip removed per second
    float rolling_resistance = 0.15f;   // m/s^2 of slowing while coasting

    // Drive: top speed and pedal force from the stats.
    float top_speed_base = 7.0f;                     // m/s
    float top_speed_per_speed_stat = 0.06f;          // (m/s) per point of Speed
    float pedal_force_per_acceleration_stat = 0.16f; // (m/s^2) per point of Acceleration
    float full_pedal_input = 0.875f;                 // Vertical that means full pedalling
    float brake_deceleration = 6.0f;                 // m/s^2 with the rear brake on

    // Steering.
    float max_steer_degrees = 35.0f;          // handlebar lock at walking pace
    float max_lateral_acceleration = 8.0f;    // m/s^2: narrows the lock as speed rises
    float steer_rate_per_control_stat = 0.1f; // (1/s) of handlebar response per Control
    float corner_speed = 5.5f;                // m/s a full-lock turn scrubs the speed down to
    float turn_scrub = 14.0f;                 // m/s^2 of that scrub at full lock

    // Balance.
    float lean_kp = 150.0f;             // 1/s^2: roll acceleration per radian of lean error
    float lean_kd = 25.0f;              // 1/s: roll acceleration per rad/s of roll rate
    float max_lean_degrees = 40.0f;     // lean target clamp
    float ground_pitch_kp = 30.0f;      // 1/s^2: both tyres down, the frame follows the slope
    float ground_pitch_kd = 10.0f;      // 1/s
    float air_balance = 0.5f;           // share of the balance gains kept in the air
    float air_lean_degrees = 15.0f;     // lean the rider can steer in the air
    float air_pitch_degrees = 20.0f;    // pitch the rider can shift to in the air
    float air_pitch_kp = 6.0f;          // 1/s^2 pitch stiffness in the air
    float air_pitch_kd = 3.0f;          // 1/s
    float air_yaw_damping = 8.0f;       // 1/s: share of the yaw rate taken out in the air
    float esp_gain = 1.5f;              // balance gains times this with ESPMode on
    float manual_pitch_degrees = 18.0f; // wheelie nose-up held during a manual
    float manual_kp = 120.0f;           // 1/s^2
    float manual_kd = 20.0f;            // 1/s

    // Crash.
    float crash_lean_degrees = 70.0f;  // lean past this is a crash
    float crash_impact_speed = 7.0f;   // m/s of level speed lost in one step: a crash
    float crash_landing_speed = 12.0f; // m/s of vertical speed lost in one step: a crash
    float righting_delay = 1.0f;       // s a crashed bicycle lies before it is righted

    // Stunts (the stunt button, see BicycleStunts).
    float stunt_tap_seconds = 0.25f; // a shorter press is a hop, a longer one a manual
    float hop_speed = 2.6f;          // m/s the hop adds up the ground's normal
    float hop_cooldown = 0.5f;       // s after a touch-down before the next hop
    float manual_min_speed = 1.5f;   // m/s: no manual below this walking pace
    float manual_min_metres = 3.0f;  // a shorter manual counts for nothing

    bool operator==(const BicycleTuning&) const = default;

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
    // What the game runs at start: loads the file and installs it as `current`. A file that
    // cannot be used leaves the built-in values in place and says why in `log`.
    static bool install_file(const std::string& path, eng::Log& log);
    // The shipped tuning file below the data folder.
    static constexpr const char* shipped_path = "data/bicycle/tuning.toml";
    // Longest tuning file read: the shipped one is a few kilobytes.
    static constexpr std::size_t max_file_bytes = 1024 * 1024;
};

} // namespace pkg
