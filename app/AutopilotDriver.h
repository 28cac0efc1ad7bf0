#pragma once
#include <glm/vec3.hpp>

#include <optional>

// The riding half of the autopilot: which of the four driving controls a rider holds to
// steer the bicycle at a target point and keep a steady speed, slower where the way on
// turns sharply at that point. It only decides; the autopilot presses the keys.
//
// The controls ramp (the touch buttons' ramps), so steering is a matter of holding a side
// until the ramped value reaches the turn wanted and letting go once past it.
class AutopilotDriver {
public:
    struct Controls {
        bool gas = false;
        bool brake = false;
        bool left = false;
        bool right = false;
        bool operator==(const Controls&) const = default;
    };
    struct Bicycle {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        float speed_kmh = 0.0f;
        // The steering the controls give now: right minus left, -1..1.
        float steer = 0.0f;
    };

    // Cruising speed, and the speed within `slow_radius` of a point where the way turns by
    // more than 45 degrees.
    float cruise_kmh = 26.0f;
    float turn_kmh = 14.0f;
    float slow_radius = 12.0f;
    // Steering wanted per radian of heading error, and the band around it left alone.
    float steer_gain = 2.5f;
    float steer_band = 0.05f;

    // `after` is the point to ride to once `target` is reached, when there is one.
    Controls Drive(const Bicycle& bicycle, glm::vec3 target,
                   std::optional<glm::vec3> after = std::nullopt) const;

    // The heading error towards `target` in radians: positive when it lies to the right.
    static float HeadingError(const Bicycle& bicycle, glm::vec3 target);
};
