/*
 * Stores named parameters in maps; a trigger counts as set while its name is present.
 */
#include "engine/render/Animator.h"

namespace eng {

void Animator::set_trigger(const std::string& name) {
    triggers_[name] = true;
    // Repeats are recorded too, although setting a trigger twice before it is consumed still
    // yields one consumption.
    history_.push_back(name);
}

void Animator::reset_trigger(const std::string& name) {
    triggers_.erase(name);
}

bool Animator::is_trigger_set(const std::string& name) const {
    return triggers_.count(name) != 0;
}

bool Animator::consume_trigger(const std::string& name) {
    return triggers_.erase(name) != 0;
}

bool Animator::get_bool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// An unknown name reads as 0 and is not inserted.
float Animator::get_float(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

} // namespace eng
