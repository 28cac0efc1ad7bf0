#pragma once
#include "engine/core/Component.h"
#include "packages/tween/Easing.h"

#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace pkg {

// Runs the tweens of its object, each frame in scaled time. Added by Tween's entry points.
class TweenRunner : public eng::Component {
public:
    // A local-scale animation from `from` to `to`.
    struct ScaleTween {
        glm::vec3 from{1.0f};
        glm::vec3 to{1.0f};
        float duration = 1.0f; // seconds; 0 or less ends on the first update
        float delay = 0.0f;    // seconds before it starts moving
        EaseFunction ease = ease_out_expo;
        std::function<void()> on_start;
        std::function<void()> on_complete;
        float elapsed = 0.0f; // seconds since the call, delay included
        bool started = false;
    };

    // Starts a scale animation, replacing one still running; the object takes `from` at once.
    void start_scale(ScaleTween tween);
    // The running scale animation, if any.
    const std::optional<ScaleTween>& scale_tween() const { return scale_; }

    void update() override;

private:
    std::optional<ScaleTween> scale_;
};

} // namespace pkg
