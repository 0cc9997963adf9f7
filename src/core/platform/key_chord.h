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
constexpr Key characterKey(char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
    if (c >= '0' && c <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    return Key::None;
}
// F1..F12 for 1..12; Key::None otherwise.
constexpr Key functionKey(int number) {
    if (number < 1 || number > 12)
        return Key::None;
    return static_cast<Key>(static_cast<int>(Key::F1) + number - 1);
}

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
// Every modifier but these.
constexpr Modifiers operator~(Modifiers a) {
    constexpr std::uint8_t kAll = 0xF;
    return static_cast<Modifiers>(~static_cast<std::uint8_t>(a) & kAll);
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

// The key as people write it: "A", "7", "F9", "Ins", "Del", "Esc", "Enter", "-", "Num -"; empty
// for Key::None.
std::string keyText(Key key);

// As the program's lists write a chord: "Ctrl+Tab", "Shift+F9", "Alt+Q", "F9".
// Empty for Key::None.
std::string toText(const KeyChord& chord);

// The key's X keysym name ("Tab", "F9", "q", "KP_Subtract"); empty for Key::None.
std::string keySymName(Key key);

} // namespace varnimo::platform
