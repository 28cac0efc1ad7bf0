#pragma once
#include "engine/core/Component.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

// Drives an object's animation by named parameters. Kept as data: scripts set triggers,
// flags and numbers; whatever animates the object (a rider rig, a drawing backend) reads
// and consumes them. A trigger stays set until consumed or reset.
class Animator final : public Component {
public:
    // Playback speed factor; default 1.
    float speed = 1.0f;

    void set_trigger(const std::string& name);
    void reset_trigger(const std::string& name);
    bool is_trigger_set(const std::string& name) const;
    // Clears the trigger and says whether it was set: the animating side calls this.
    bool consume_trigger(const std::string& name);
    // Every trigger ever set, oldest first (diagnostics and tests).
    const std::vector<std::string>& trigger_history() const { return history_; }

    void set_bool(const std::string& name, bool value) { bools_[name] = value; }
    bool get_bool(const std::string& name) const;
    void set_float(const std::string& name, float value) { floats_[name] = value; }
    float get_float(const std::string& name) const;

private:
    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::vector<std::string> history_;
};

} // namespace eng
