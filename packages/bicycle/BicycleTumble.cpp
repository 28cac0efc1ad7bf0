#include "packages/bicycle/BicycleTumble.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pkg {

void BicycleTumble::FollowCrank() {
    const std::pair<const eng::Handle<eng::Transform>*, const eng::Handle<eng::Transform>*>
        pairs[] = {
            {&crank, &crankShown}, {&pedalLeft, &pedalLeftShown}, {&pedalRight, &pedalRightShown}};
    for (const auto& [ridden, shown] : pairs) {
        const eng::Transform* from = ridden->get();
        eng::Transform* to = shown->get();
        if (from && to) {
            to->set_local_rotation(from->local_rotation());
        }
    }
}

// Toppling goes like a falling stick, slowly and then fast; the bounce lifts it a little
// off the deck and lays it down again.
void BicycleTumble::Step(bool crashed, float lean_degrees, float rock_degrees, float dt) {
    if (!crashed) {
        crashed_for_ = -1.0f;
        Tip(rock_degrees);
        return;
    }
    if (crashed_for_ < 0.0f) {
        crashed_for_ = 0.0f;
        side_ = lean_degrees < 0.0f ? -1.0f : 1.0f;
    } else {
        crashed_for_ += dt;
    }
    float share = 1.0f;
    if (crashed_for_ < ToppleSeconds) {
        const float t = crashed_for_ / ToppleSeconds;
        share = t * t;
    } else if (crashed_for_ < ToppleSeconds + BounceSeconds) {
        share =
            1.0f - 0.08f * std::sin(3.14159265f * (crashed_for_ - ToppleSeconds) / BounceSeconds);
    }
    // What the frame's own fall has not yet done, never back towards upright.
    const float rest = std::max(0.0f, LyingDegrees - side_ * lean_degrees);
    Tip(side_ * rest * share);
}

// Turned about the tyres' line under the root, raised as it goes over so the bars and
// pedals rest on the deck rather than in it.
void BicycleTumble::Tip(float degrees) {
    if (degrees == roll_ && degrees == 0.0f) {
        return;
    }
    roll_ = degrees;
    const glm::quat turn = glm::angleAxis(glm::radians(-degrees), glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec3 pivot(0.0f, -groundBelow, 0.0f);
    const float raise = 0.08f * std::min(1.0f, std::abs(degrees) / LyingDegrees);
    transform().set_local_rotation(turn);
    transform().set_local_position(pivot - turn * pivot + glm::vec3(0.0f, raise, 0.0f));
}

} // namespace pkg
