#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

// Keys the game reads. Digits are the main keyboard row (not the number pad). Escape is
// also the phone's back key: the phone backend reports back as Escape.
enum class Key : std::uint8_t {
    Unknown,
    Escape,
    Return,
    Space,
    Tab,
    Backspace,
    Slash,
    Minus,
    Equals,
    Comma,
    Period,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count // number of keys; not a key
};

inline constexpr std::size_t key_count = static_cast<std::size_t>(Key::Count);

} // namespace eng
