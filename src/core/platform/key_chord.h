#pragma once

#include <cstdint>
#include <string>

namespace varnimo::platform {

// The keys the program binds, by what is printed on them.
enum class Key : std::uint8_t {
    None,
    Tab,
    Return,
    Escape,
    Space,
    End,
    Home,
    Left,
    Up,
    Right,
    Down,
    Insert,
    Delete,
    Minus,       // on the main keyboard
    KeypadMinus, // on the numeric pad
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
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
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

// The letter key of 'A'..'Z', the digit key of '0'..'9'; Key::None for any other character.
Key characterKey(char c);
// F1..F12 for 1..12; Key::None otherwise.
Key functionKey(int number);

// Held modifier keys, as a set of bits.
enum class Modifiers : std::uint8_t {
    None = 0,
    Shift = 0x1,
    Control = 0x2,
    Alt = 0x4,
    Super = 0x8, // the logo key
};

constexpr Modifiers operator|(Modifiers a, Modifiers b) {
    return static_cast<Modifiers>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr Modifiers operator&(Modifiers a, Modifiers b) {
    return static_cast<Modifiers>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr Modifiers& operator|=(Modifiers& a, Modifiers b) {
    return a = a | b;
}
// True when every modifier of `wanted` is held; `wanted` must not be None.
constexpr bool holds(Modifiers held, Modifiers wanted) {
    return wanted != Modifiers::None && (held & wanted) == wanted;
}

// A key with the modifiers held with it.
struct KeyChord {
    Key key = Key::None;
    Modifiers mods = Modifiers::None;
    bool operator==(const KeyChord&) const = default;
};

// As the program's lists and menus write a chord: "Ctrl+Tab", "Shift+F9", "Alt+Q", "F9".
// Empty for Key::None.
std::string toText(const KeyChord& chord);

// The key's X keysym name ("Tab", "F9", "q", "KP_Subtract"); empty for Key::None.
std::string keySymName(Key key);

} // namespace varnimo::platform
