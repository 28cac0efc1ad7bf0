#include "game/rider/ControlBindings.h"

#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

#include "game/progress/SmallToml.h"

#include <algorithm>

namespace {

using eng::Key;
using Action = ControlBindings::Action;

struct ActionInfo {
    std::string_view name;
    std::string_view caption;
    ControlBindings::Keys keys;
};

const std::array<ActionInfo, ControlBindings::ActionCount>& Actions() {
    static const std::array<ActionInfo, ControlBindings::ActionCount> actions{{
        {"pedal", "Pedal", {Key::W, Key::Up}},
        {"brake", "Brake", {Key::S, Key::Down}},
        {"left", "Left", {Key::A, Key::Left}},
        {"right", "Right", {Key::D, Key::Right}},
        {"reset", "Reset", {Key::R, Key::Unknown}},
        {"pause", "Pause", {Key::Escape, Key::P}},
        {"stunt", "Stunt", {Key::Alpha2, Key::Unknown}},
        {"camera", "Camera", {Key::C, Key::Unknown}},
    }};
    return actions;
}

std::optional<Action> ActionNamed(std::string_view name) {
    for (std::size_t i = 0; i < ControlBindings::ActionCount; ++i) {
        if (Actions()[i].name == name) {
            return static_cast<Action>(i);
        }
    }
    return std::nullopt;
}

} // namespace

ControlBindings::ControlBindings() {
    for (std::size_t i = 0; i < ActionCount; ++i) {
        keys_[i] = Actions()[i].keys;
    }
}

void ControlBindings::Bind(Action action, Key key) {
    if (key == Key::Unknown) {
        return;
    }
    for (Keys& keys : keys_) {
        for (Key& bound : keys) {
            if (bound == key) {
                bound = Key::Unknown;
            }
        }
    }
    Keys& mine = keys_[Index(action)];
    if (mine[0] != Key::Unknown) {
        mine[1] = mine[0];
    }
    mine[0] = key;
}

bool ControlBindings::Held(const eng::Input& input, Action action) const {
    const Keys& keys = Of(action);
    return std::any_of(keys.begin(), keys.end(),
                       [&](Key k) { return k != Key::Unknown && input.held(k); });
}

bool ControlBindings::Pressed(const eng::Input& input, Action action) const {
    const Keys& keys = Of(action);
    return std::any_of(keys.begin(), keys.end(),
                       [&](Key k) { return k != Key::Unknown && input.pressed(k); });
}

std::string_view ControlBindings::Name(Action action) {
    return Actions()[Index(action)].name;
}

std::string_view ControlBindings::Caption(Action action) {
    return Actions()[Index(action)].caption;
}

std::string ControlBindings::Shown(Action action) const {
    std::string shown;
    for (const Key key : Of(action)) {
        if (key != Key::Unknown) {
            shown += (shown.empty() ? "" : " / ") + std::string(eng::key_name(key));
        }
    }
    return shown.empty() ? "-" : shown;
}

ControlBindings::Parsed ControlBindings::Parse(std::string_view text) {
    SmallToml::Parsed parsed = SmallToml::Parse(text, MaxFileBytes, MaxLineBytes);
    if (!parsed.table) {
        return {std::nullopt, parsed.error};
    }
    const toml::table& root = *parsed.table;
    ControlBindings bindings;
    for (const auto& [key, value] : root) {
        const std::optional<Action> action = ActionNamed(key.str());
        if (!action) {
            return {std::nullopt,
                    SmallToml::At(value.source(), "unknown action \"" +
                                                      std::string(key.str().substr(0, 40)) + "\"")};
        }
        const toml::array* list = value.as_array();
        if (list == nullptr || list->size() > KeysPerAction) {
            return {std::nullopt,
                    SmallToml::At(value.source(), std::string(key.str()) +
                                                      " must be a list of at most two key names")};
        }
        Keys keys{Key::Unknown, Key::Unknown};
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::optional<std::string> name = (*list)[i].value<std::string>();
            keys[i] = name ? eng::key_from_name(*name) : Key::Unknown;
            if (keys[i] == Key::Unknown) {
                return {std::nullopt,
                        SmallToml::At((*list)[i].source(),
                                      "\"" + (name ? name->substr(0, 40) : std::string("?")) +
                                          "\" is not a key name")};
            }
        }
        // A key written twice for one action ("S", "S") is that key once.
        if (keys[1] == keys[0]) {
            keys[1] = Key::Unknown;
        }
        bindings.keys_[Index(*action)] = keys;
    }
    for (std::size_t a = 0; a < ActionCount; ++a) {
        for (std::size_t b = a + 1; b < ActionCount; ++b) {
            for (const Key key : bindings.keys_[a]) {
                const Keys& other = bindings.keys_[b];
                if (key != Key::Unknown &&
                    std::find(other.begin(), other.end(), key) != other.end()) {
                    return {std::nullopt, std::string(eng::key_name(key)) + " is bound to both " +
                                              std::string(Actions()[a].name) + " and " +
                                              std::string(Actions()[b].name)};
                }
            }
        }
    }
    return {bindings, {}};
}

std::string ControlBindings::Text() const {
    std::string out =
        "# The riding keys, two at most an action. Written by the game's controls page.\n\n";
    for (std::size_t i = 0; i < ActionCount; ++i) {
        out += std::string(Actions()[i].name) + " = [";
        bool first = true;
        for (const Key key : keys_[i]) {
            if (key != Key::Unknown) {
                out += (first ? "\"" : ", \"") + std::string(eng::key_name(key)) + "\"";
                first = false;
            }
        }
        out += "]\n";
    }
    return out;
}
