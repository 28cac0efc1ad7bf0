#pragma once
#include "engine/input/Key.h"
#include "engine/input/PadButton.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

namespace eng {

// Keyboard keys by their position (scancode), so the driving keys W A S D sit in the same
// place on every layout. Keys the game does not read map to Key::Unknown.
Key key_from_scancode(SDL_Scancode code);

// Controller buttons by their place on a standard pad; those the game does not read (the
// guide button, paddles) map to PadButton::Unknown. The triggers are axes to SDL: the
// input reporter holds their buttons from the values.
PadButton pad_button_from_controller(SDL_GameControllerButton button);

} // namespace eng
