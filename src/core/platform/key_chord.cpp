#include "core/platform/key_chord.h"

#include <array>
#include <utility>

namespace varnimo::platform {

namespace {

int offset(Key key, Key first) {
    return static_cast<int>(key) - static_cast<int>(first);
}

bool within(Key key, Key first, Key last) {
    return key >= first && key <= last;
}

// The named keys with their keysym names and the names people write.
struct Named {
    Key key;
    const char* keySym;
    const char* text;
};
constexpr std::array<Named, 14> kNamed{{
    {Key::Tab, "Tab", "Tab"},
    {Key::Return, "Return", "Enter"},
    {Key::Escape, "Escape", "Esc"},
    {Key::Space, "space", "Space"},
    {Key::End, "End", "End"},
    {Key::Home, "Home", "Home"},
    {Key::Left, "Left", "Left"},
    {Key::Up, "Up", "Up"},
    {Key::Right, "Right", "Right"},
    {Key::Down, "Down", "Down"},
    {Key::Insert, "Insert", "Ins"},
    {Key::Delete, "Delete", "Del"},
    {Key::Minus, "minus", "-"},
    {Key::KeypadMinus, "KP_Subtract", "Num -"},
}};

// The letter in the case asked for, the digit, or F and the number.
std::string plainName(Key key, char letterA) {
    if (within(key, Key::A, Key::Z))
        return std::string(1, static_cast<char>(letterA + offset(key, Key::A)));
    if (within(key, Key::Digit0, Key::Digit9))
        return std::string(1, static_cast<char>('0' + offset(key, Key::Digit0)));
    if (within(key, Key::F1, Key::F12))
        return "F" + std::to_string(offset(key, Key::F1) + 1);
    return {};
}

} // namespace

std::string keyText(Key key) {
    for (const Named& n : kNamed)
        if (n.key == key)
            return n.text;
    return plainName(key, 'A');
}

std::string toText(const KeyChord& chord) {
    const std::string name = keyText(chord.key);
    if (name.empty())
        return {};
    std::string text;
    if (holds(chord.mods, Modifiers::Control))
        text += "Ctrl+";
    if (holds(chord.mods, Modifiers::Alt))
        text += "Alt+";
    if (holds(chord.mods, Modifiers::Shift))
        text += "Shift+";
    if (holds(chord.mods, Modifiers::Super))
        text += "Super+";
    return text + name;
}

std::string keySymName(Key key) {
    for (const Named& n : kNamed)
        if (n.key == key)
            return n.keySym;
    // Keysyms name the letter keys in lower case.
    return plainName(key, 'a');
}

} // namespace varnimo::platform
