/*
 * Moves a percentage along a fixed ladder of steps: a button press finds the neighbouring step,
 * hands it to the options store and captions whatever the store returns.
 */
#include "game/menus/InterfaceScaleChoice.h"

#include "game/progress/PlayerOptionsController.h"

void InterfaceScaleChoice::on_enable() {
    Show(PlayerOptionsController::Current().interface_scale);
}

void InterfaceScaleChoice::Smaller() {
    Step(-1);
}

void InterfaceScaleChoice::Larger() {
    Step(+1);
}

int InterfaceScaleChoice::Next(int percent, int direction) {
    if (direction > 0) {
        // The strict comparison skips the current step: 100 goes to 110, a stored 95 goes to 100,
        // and 125 finds nothing larger and stays.
        for (int step : Steps) {
            if (step > percent) {
                return step;
            }
        }
        return Steps.back();
    }
    // Searched from the largest down, so the first smaller step is the nearest: 95 gives 90.
    for (auto it = Steps.rbegin(); it != Steps.rend(); ++it) {
        if (*it < percent) {
            return *it;
        }
    }
    return Steps.front();
}

std::string InterfaceScaleChoice::Caption(int percent) {
    return "Interface size " + std::to_string(percent) + " %";
}

void InterfaceScaleChoice::Step(int direction) {
    PlayerOptionsController* store = PlayerOptionsController::Instance.get();
    if (store == nullptr) {
        return;
    }
    Show(store->SetInterfaceScale(Next(store->options.interface_scale, direction)));
}

void InterfaceScaleChoice::Show(int percent) {
    if (eng::Text* text = label.get()) {
        text->text = Caption(percent);
    }
}
