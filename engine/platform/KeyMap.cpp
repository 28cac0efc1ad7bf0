/*
 * Translates SDL's key and controller button codes into the engine's own Key and PadButton values.
 * Both functions are stateless lookups that answer Unknown for a code they do not list, so a
 * caller needs no check of its own first. Keys pass two range checks and then a switch, while
 * buttons use a switch alone.
 */
#include "engine/platform/KeyMap.h"

namespace eng {

Key key_from_scancode(SDL_Scancode code) {
    // Letters are mapped by offset: SDL_SCANCODE_D lies 3 past SDL_SCANCODE_A and so gives the
    // value 3 past Key::A. Key must therefore keep its letters consecutive and in alphabetical
    // order.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    // The same offset rule needs nine consecutive values from Key::Alpha1 on. SDL numbers 0 after
    // 9, not before 1, so 0 has its own case below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
    }
    switch (code) {
    case SDL_SCANCODE_0:
        return Key::Alpha0;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    // Android's back button arrives as this code, so it acts as Escape.
    case SDL_SCANCODE_AC_BACK:
        return Key::Escape;
    case SDL_SCANCODE_RETURN:
        return Key::Return;
    // Both Enter keys give one value, so callers cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER:
        return Key::Return;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_SLASH:
        return Key::Slash;
    case SDL_SCANCODE_MINUS:
        return Key::Minus;
    case SDL_SCANCODE_EQUALS:
        return Key::Equals;
    case SDL_SCANCODE_COMMA:
        return Key::Comma;
    case SDL_SCANCODE_PERIOD:
        return Key::Period;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    default:
        return Key::Unknown;
    }
}

PadButton pad_button_from_controller(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DPadRight;
    default:
        return PadButton::Unknown;
    }
}

} // namespace eng
