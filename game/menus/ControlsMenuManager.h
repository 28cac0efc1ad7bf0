#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/rider/ControlBindings.h"

#include <optional>
#include <vector>

// The controls page: a row per riding action showing its keys and, under them, its
// controller button. Tapping a row waits for the next key or button pressed: a key becomes
// that action's first key, a button its button (either taken from another action leaves
// it). Escape or B, the back key, closes the page and so stops waiting. Defaults puts back
// what the game comes with. Every change is kept in the player's controls file at once.
class ControlsMenuManager : public eng::Component {
public:
    // The rows' captions, in ControlBindings::Action order.
    std::vector<eng::Handle<eng::Text>> rows;

    void on_enable() override;
    void on_disable() override;
    void update() override;

    // Row `index`'s button: waits for a key for that action.
    void Listen(std::size_t index);
    void Defaults();
    bool Listening() const { return listening.has_value(); }

private:
    void Refresh();
    void Keep(const ControlBindings& bindings);
    void Heard(const ControlBindings& bindings);

    std::optional<ControlBindings::Action> listening;
};
