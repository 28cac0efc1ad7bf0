#pragma once
#include "engine/input/Key.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

namespace eng {

// Keyboard keys by their position (scancode), so the driving keys W A S D sit in the same
// place on every layout. Keys the game does not read map to Key::Unknown.
Key key_from_scancode(SDL_Scancode code);

// Controller buttons arrive as the keys the game already reads: A confirms (Return),
// B, Back and Start are the back key (Escape, which opens the pause menu in a race),
// X is the stunt key (2), Y resets the bicycle (R), the pad steers like the arrow keys.
Key key_from_controller_button(SDL_GameControllerButton button);

} // namespace eng
