/*
 * Reads typed values out of the option map; a missing name and a value of the wrong type give the
 * same empty result, so the default is left to the caller.
 */
#include "packages/tween/TweenOptions.h"

namespace pkg {

std::optional<float> option_number(const TweenOptions& options, std::string_view name) {
    const auto found = options.find(name);
    if (found == options.end()) {
        return std::nullopt;
    }
    const TweenValue& value = found->second;
    // Whole numbers and doubles are converted, so 2, 2.0f and 2.0 all come back as 2.0f, while the
    // text "2" counts as absent.
    if (const int* i = std::get_if<int>(&value)) {
        return static_cast<float>(*i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        return *f;
    }
    if (const double* d = std::get_if<double>(&value)) {
        return static_cast<float>(*d);
    }
    return std::nullopt;
}

std::optional<std::string> option_text(const TweenOptions& options, std::string_view name) {
    const auto found = options.find(name);
    if (found == options.end()) {
        return std::nullopt;
    }
    if (const std::string* text = std::get_if<std::string>(&found->second)) {
        return *text;
    }
    return std::nullopt;
}

std::function<void()> option_callback(const TweenOptions& options, std::string_view name) {
    const auto found = options.find(name);
    if (found == options.end()) {
        return {};
    }
    if (const auto* callback = std::get_if<std::function<void()>>(&found->second)) {
        // Returned as a copy, so it stays usable after the map is gone.
        return *callback;
    }
    return {};
}

} // namespace pkg
