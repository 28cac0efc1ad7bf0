/*
 * Switches the backdrop objects together with the component, reading the chosen vehicle number
 * again each time and taking vehicle 1 when there is no record.
 */
#include "game/menus/MenuShowcase.h"

#include "game/menus/MenuRecord.h"

void MenuShowcase::on_enable() {
    Show(true);
}

void MenuShowcase::on_disable() {
    Show(false);
}

void MenuShowcase::Show(bool shown) {
    const auto record = MenuRecord::Shared();
    const int chosen = record ? record->CurrentSelectedVehicle : 1;
    for (std::size_t i = 0; i < bicycles.size(); ++i) {
        if (eng::GameObject* bicycle = bicycles[i].get()) {
            // With vehicle 3 chosen only index 2 goes on; a number beyond the list leaves every
            // bicycle off.
            bicycle->set_active(shown && static_cast<int>(i) + 1 == chosen);
        }
    }
    if (eng::GameObject* lens = camera.get()) {
        lens->set_active(shown);
    }
}
