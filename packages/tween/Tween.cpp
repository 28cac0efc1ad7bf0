/*
 * Turns a loosely typed option map into a filled-in ScaleTween and hands it to the target's
 * TweenRunner, which then does the per-frame work. The visible jump to the start scale happens
 * inside start_scale.
 */
#include "packages/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "packages/tween/TweenRunner.h"

namespace pkg {

namespace {

// A missing easeType, or one that is not text, falls back silently; only an unrecognised name is
// logged.
EaseFunction ease_option(eng::GameObject& target, const TweenOptions& options) {
    const std::optional<std::string> name = option_text(options, "easeType");
    if (!name) {
        return ease_out_expo;
    }
    if (EaseFunction ease = find_ease(*name)) {
        return ease;
    }
    target.world().log().warning([&] {
        return "Tween: unknown easeType \"" + *name + "\" on " + target.name +
               "; using easeOutExpo (see packages/tween/Easing.h for the names)";
    });
    return ease_out_expo;
}

} // namespace

void Tween::ScaleFrom(eng::GameObject& target, const TweenOptions& options) {
    auto* runner = target.get_component<TweenRunner>();
    if (!runner) {
        runner = &target.add_component<TweenRunner>();
    }
    TweenRunner::ScaleTween tween;
    // Interrupted mid-way, the object's scale is not its rest scale: aim for the old end.
    tween.to = runner->scale_tween() ? runner->scale_tween()->to : target.transform().local_scale();
    // Axes without an option start where they end and so hold still: at rest scale (1, 1, 1), x =
    // 0 gives from = (0, 1, 1).
    tween.from = tween.to;
    if (auto x = option_number(options, "x")) {
        tween.from.x = *x;
    }
    if (auto y = option_number(options, "y")) {
        tween.from.y = *y;
    }
    if (auto z = option_number(options, "z")) {
        tween.from.z = *z;
    }
    tween.duration = option_number(options, "time").value_or(1.0f);
    tween.delay = option_number(options, "delay").value_or(0.0f);
    tween.ease = ease_option(target, options);
    tween.on_start = option_callback(options, "onstart");
    tween.on_complete = option_callback(options, "oncomplete");
    // Must come last, since it replaces the stored tween whose end scale is read above.
    runner->start_scale(std::move(tween));
}

} // namespace pkg
