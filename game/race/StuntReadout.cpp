/*
 * Shows a trick when the bicycle's trick count differs from the count last shown, and clears the
 * label once a countdown reaches 0. update looks for the bicycle while its handle is empty.
 */
#include "game/race/StuntReadout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "packages/bicycle/BicycleController.h"

#include <algorithm>
#include <cmath>

std::string StuntReadout::Format(const pkg::BicycleStunts::Trick& trick) {
    using Kind = pkg::BicycleStunts::Trick::Kind;
    switch (trick.kind) {
    case Kind::BunnyHop:
        return "Bunny hop!";
    case Kind::Manual:
        return "Manual " + std::to_string(std::lround(trick.metres)) + " m";
    case Kind::None:
        break;
    }
    return "";
}

void StuntReadout::update() {
    if (!bicycle_) {
        if (eng::GameObject* player = world().find_with_tag("Player")) {
            bicycle_ = player->get_component<pkg::BicycleController>();
            // Taking over the current count keeps tricks done before the bicycle was found from
            // showing now.
            shown_ = bicycle_ ? bicycle_->stunts().tricks() : 0;
        }
    }
    eng::Text* text = label.get();
    const pkg::BicycleController* bike = bicycle_.get();
    if (text == nullptr) {
        return;
    }
    // Counted down before the check for a new trick, so a fresh line gets its full showSeconds.
    left_ = std::max(0.0f, left_ - time().delta_time());
    // Two tricks between updates give one line, for the later one.
    if (bike != nullptr && bike->stunts().tricks() != shown_) {
        shown_ = bike->stunts().tricks();
        text->text = Format(bike->stunts().lastTrick());
        left_ = showSeconds;
    }
    if (left_ <= 0.0f) {
        text->text.clear();
    }
}
