#pragma once
#include "packages/tween/NoCase.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace pkg {

// One named option of a tween: a number (whole or not), a name, or a callback.
using TweenValue = std::variant<int, float, double, std::string, std::function<void()>>;

// A tween's options by name, matched without regard to case:
//
//   | name         | value                    | default        |
//   |--------------|--------------------------|----------------|
//   | "x" "y" "z"  | number: that axis's value| the axis as is |
//   | "time"       | number: seconds          | 1              |
//   | "delay"      | number: seconds          | 0              |
//   | "easeType"   | name of an ease curve    | "easeOutExpo"  |
//   | "onstart"    | callback                 | none           |
//   | "oncomplete" | callback                 | none           |
//
// Times count scaled game time.
using TweenOptions = std::map<std::string, TweenValue, NoCaseLess>;

// A number option as a float; nullopt when absent or not a number.
std::optional<float> option_number(const TweenOptions& options, std::string_view name);
// A name option; nullopt when absent or not a name.
std::optional<std::string> option_text(const TweenOptions& options, std::string_view name);
// A callback option; empty when absent or not a callback.
std::function<void()> option_callback(const TweenOptions& options, std::string_view name);

} // namespace pkg
