/*
 * Reads the bicycle's tuning from TOML text, checks it, and keeps the one tuning in force for the
 * process. A table pairs section and key names with float members, and the loader looks up each
 * value it finds there. Installing runs from the file's bytes through the text checks and the
 * parser into a scratch copy, which replaces the current tuning only once the whole file has been
 * accepted. The remaining methods turn garage stats into riding figures using the object's own
 * values.
 */
#include "packages/bicycle/BicycleTuning.h"

#include "engine/app/AtomicFile.h"
#include "engine/core/Log.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

namespace pkg {

namespace {

// Names a float inside BicycleTuning without tying it to an object, so one constant table serves
// any tuning being filled. A value without a row here is refused by load_text as unknown, so a new
// tuning member needs its row before a file may set it.
struct Field {
    std::string_view section;
    std::string_view key;
    float BicycleTuning::*member;
};

// Every value of the tuning file and where it goes.
constexpr Field kFields[] = {
    {"body", "mass", &BicycleTuning::mass},
    {"body", "centre_of_mass_height", &BicycleTuning::centre_of_mass_height},
    {"body", "roll_inertia", &BicycleTuning::roll_inertia},
    {"body", "pitch_inertia", &BicycleTuning::pitch_inertia},
    {"body", "yaw_inertia", &BicycleTuning::yaw_inertia},
    {"body", "linear_damping", &BicycleTuning::linear_damping},
    {"body", "angular_damping", &BicycleTuning::angular_damping},
    {"wheels", "wheelbase", &BicycleTuning::wheelbase},
    {"wheels", "wheel_radius", &BicycleTuning::wheel_radius},
    {"wheels", "suspension_length", &BicycleTuning::suspension_length},
    {"wheels", "suspension_stiffness", &BicycleTuning::suspension_stiffness},
    {"wheels", "suspension_damping", &BicycleTuning::suspension_damping},
    {"wheels", "lateral_grip", &BicycleTuning::lateral_grip},
    {"wheels", "rolling_resistance", &BicycleTuning::rolling_resistance},
    {"drive", "top_speed_base", &BicycleTuning::top_speed_base},
    {"drive", "top_speed_per_speed_stat", &BicycleTuning::top_speed_per_speed_stat},
    {"drive", "pedal_force_per_acceleration_stat",
     &BicycleTuning::pedal_force_per_acceleration_stat},
    {"drive", "full_pedal_input", &BicycleTuning::full_pedal_input},
    {"drive", "brake_deceleration", &BicycleTuning::brake_deceleration},
    {"steering", "max_steer_degrees", &BicycleTuning::max_steer_degrees},
    {"steering", "max_lateral_acceleration", &BicycleTuning::max_lateral_acceleration},
    {"steering", "steer_rate_per_control_stat", &BicycleTuning::steer_rate_per_control_stat},
    {"steering", "corner_speed", &BicycleTuning::corner_speed},
    {"steering", "turn_scrub", &BicycleTuning::turn_scrub},
    {"balance", "lean_kp", &BicycleTuning::lean_kp},
    {"balance", "lean_kd", &BicycleTuning::lean_kd},
    {"balance", "max_lean_degrees", &BicycleTuning::max_lean_degrees},
    {"balance", "ground_pitch_kp", &BicycleTuning::ground_pitch_kp},
    {"balance", "ground_pitch_kd", &BicycleTuning::ground_pitch_kd},
    {"balance", "air_balance", &BicycleTuning::air_balance},
    {"balance", "air_lean_degrees", &BicycleTuning::air_lean_degrees},
    {"balance", "air_pitch_degrees", &BicycleTuning::air_pitch_degrees},
    {"balance", "air_pitch_kp", &BicycleTuning::air_pitch_kp},
    {"balance", "air_pitch_kd", &BicycleTuning::air_pitch_kd},
    {"balance", "air_yaw_damping", &BicycleTuning::air_yaw_damping},
    {"balance", "esp_gain", &BicycleTuning::esp_gain},
    {"balance", "manual_pitch_degrees", &BicycleTuning::manual_pitch_degrees},
    {"balance", "manual_kp", &BicycleTuning::manual_kp},
    {"balance", "manual_kd", &BicycleTuning::manual_kd},
    {"crash", "crash_lean_degrees", &BicycleTuning::crash_lean_degrees},
    {"crash", "crash_impact_speed", &BicycleTuning::crash_impact_speed},
    {"crash", "crash_landing_speed", &BicycleTuning::crash_landing_speed},
    {"crash", "righting_delay", &BicycleTuning::righting_delay},
    {"stunts", "stunt_tap_seconds", &BicycleTuning::stunt_tap_seconds},
    {"stunts", "hop_speed", &BicycleTuning::hop_speed},
    {"stunts", "hop_cooldown", &BicycleTuning::hop_cooldown},
    {"stunts", "manual_min_speed", &BicycleTuning::manual_min_speed},
    {"stunts", "manual_min_metres", &BicycleTuning::manual_min_metres},
};

// Both names must match exactly, case included. The pointer leads into the tuning passed in and
// lasts only as long as that object; null means no such value.
float* field_of(BicycleTuning& tuning, std::string_view section, std::string_view key) {
    for (const Field& field : kFields) {
        if (field.section == section && field.key == key) {
            return &(tuning.*field.member);
        }
    }
    return nullptr;
}

// Built with the default values on the first call, so it is ready however early it is asked for.
BicycleTuning& current_tuning() {
    static BicycleTuning tuning;
    return tuning;
}

} // namespace

// A negative Speed stat counts as zero, so it can't pull the result below the base.
float BicycleTuning::top_speed(const BicycleStats& stats) const {
    return top_speed_base + std::max(0.0f, stats.Speed) * top_speed_per_speed_stat;
}

// The limit is on the product here, so a negative stat or a negative factor gives no push rather
// than a backward one.
float BicycleTuning::pedal_acceleration(const BicycleStats& stats) const {
    return std::max(0.0f, stats.Acceleration * pedal_force_per_acceleration_stat);
}

// The floor keeps a poor Control stat steerable: a stat of 40 at 0.01 per point would give 0.4 and
// is raised to 0.5.
float BicycleTuning::steer_rate(const BicycleStats& stats) const {
    return std::max(0.5f, stats.Control * steer_rate_per_control_stat);
}

// The reference is to the shared object itself, so a later set_current shows through it; copy it
// to hold values steady.
const BicycleTuning& BicycleTuning::current() {
    return current_tuning();
}

void BicycleTuning::set_current(const BicycleTuning& tuning) {
    current_tuning() = tuning;
}

bool BicycleTuning::load_file(const std::string& path, BicycleTuning& out, std::string& error) {
    // Bounded, and only a regular file: a FIFO or a device in its place would hang or
    // fill the memory at start.
    const eng::ReadResult file = eng::read_whole_file(path, max_file_bytes);
    if (!file) {
        error = file.error;
        return false;
    }
    // Built with an explicit length, because the bytes need not end in a zero.
    const std::string text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    if (!load_text(text, out, error)) {
        // Puts the path before load_text's message, which knows only the text.
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool BicycleTuning::load_text(const std::string& text, BicycleTuning& out, std::string& error) {
    // The tuning is plain ASCII; the parser's handling of other bytes outside strings is
    // undefined, so they are refused before it sees them.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            const auto line =
                1 + std::count(text.begin(), text.begin() + static_cast<long>(i), '\n');
            error = "a byte beyond plain ASCII at line " + std::to_string(line);
            return false;
        }
    }
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (const toml::parse_error& failure) {
        std::ostringstream why;
        why << failure.description() << " at line " << failure.source().begin.line;
        error = why.str();
        return false;
    }
    // Starting from out means values the text leaves out keep what the caller had, and empty text
    // changes nothing. Working on a copy means a failure halfway leaves out untouched.
    BicycleTuning read = out;
    for (const auto& [section_key, section_node] : root) {
        // A key written above the first section header is a plain value at the root, so it ends
        // here.
        const toml::table* section = section_node.as_table();
        if (!section) {
            error = "\"" + std::string(section_key.str()) + "\" is not a [section]";
            return false;
        }
        for (const auto& [key, node] : *section) {
            const std::string name = std::string(section_key.str()) + "." + std::string(key.str());
            // Points into the scratch copy, not into out.
            float* field = field_of(read, section_key.str(), key.str());
            if (!field) {
                error = "unknown tuning value \"" + name + "\"";
                return false;
            }
            std::optional<double> number = node.value<double>();
            // TOML allows inf and nan as floats, so having a number is not enough; either would
            // spread through the physics sums.
            if (!number || !std::isfinite(*number)) {
                error = "tuning value \"" + name + "\" is not a number";
                return false;
            }
            *field = static_cast<float>(*number);
        }
    }
    out = read;
    return true;
}

// Begins from the default values, not the current tuning, so a key missing from the file returns
// to its default even if an earlier install had changed it. On failure the error is logged and the
// current tuning stays as it was.
bool BicycleTuning::install_file(const std::string& path, eng::Log& log) {
    BicycleTuning tuning;
    std::string error;
    if (!load_file(path, tuning, error)) {
        log.error("Bicycle tuning not loaded, riding on the built-in values: " + error);
        return false;
    }
    set_current(tuning);
    return true;
}

} // namespace pkg
