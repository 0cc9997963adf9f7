/*
 * Checks the conversions around key chords: characters and function numbers to keys, keys to
 * readable text and to X key names, and the test for held modifiers. The tests call free functions
 * on fixed values and share no state, so they can run in any order.
 */
#include "core/platform/key_chord.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace key_chord_test {

using namespace varnimo::platform;

TEST(KeyChord, TextNamesTheModifiersThenTheKey) {
    const struct {
        KeyChord chord;
        const char* text;
    } rows[] = {
        {{Key::Tab, Modifiers::Control}, "Ctrl+Tab"},
        {{Key::F9, Modifiers::Shift}, "Shift+F9"},
        {{Key::F9, Modifiers::None}, "F9"},
        {{Key::Q, Modifiers::Alt}, "Alt+Q"},
        // Always in one order, whatever order the bits were set in.
        {{Key::Z, Modifiers::Shift | Modifiers::Control}, "Ctrl+Shift+Z"},
        {{Key::S, Modifiers::Super | Modifiers::Alt | Modifiers::Control}, "Ctrl+Alt+Super+S"},
        {{Key::F12, Modifiers::None}, "F12"},
        {{Key::Digit0, Modifiers::Control}, "Ctrl+0"},
        {{Key::Insert, Modifiers::None}, "Ins"},
        {{Key::Delete, Modifiers::Shift}, "Shift+Del"},
        {{Key::Escape, Modifiers::None}, "Esc"},
        {{Key::Return, Modifiers::None}, "Enter"},
        {{Key::KeypadMinus, Modifiers::Control}, "Ctrl+Num -"},
        {{Key::Minus, Modifiers::Control}, "Ctrl+-"},
        // Modifiers alone are no chord.
        {{Key::None, Modifiers::Control}, ""},
    };
    for (const auto& r : rows) {
        // Names the failing row in the output; the last row has an empty text and so an empty
        // trace.
        SCOPED_TRACE(r.text);
        EXPECT_EQ(toText(r.chord), r.text);
    }
}

TEST(KeyChord, CharactersAndNumbersNameTheirKeys) {
    EXPECT_EQ(characterKey('A'), Key::A);
    EXPECT_EQ(characterKey('Z'), Key::Z);
    EXPECT_EQ(characterKey('0'), Key::Digit0);
    EXPECT_EQ(characterKey('9'), Key::Digit9);
    // Lower case, punctuation and the bytes around the ranges name no key.
    for (const char c : {'a', 'z', '@', '[', '/', ':', '\0'}) {
        // '@' and '[' are the neighbours of 'A' and 'Z' in ASCII, '/' and ':' those of '0' and
        // '9', so a range that is off by one fails here. The cast makes '\0' printable in the
        // trace.
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_EQ(characterKey(c), Key::None);
    }
    EXPECT_EQ(functionKey(1), Key::F1);
    EXPECT_EQ(functionKey(12), Key::F12);
    // Function keys count from 1 to 12; 0 and 13 are the nearest numbers outside.
    EXPECT_EQ(functionKey(0), Key::None);
    EXPECT_EQ(functionKey(13), Key::None);
}

TEST(KeyChord, KeySymNamesAreTheXServersOwn) {
    // These names are not interchangeable with toText(): Q is lower case here, and Return is
    // "Return" where the readable text says "Enter".
    EXPECT_EQ(keySymName(Key::Q), "q");
    EXPECT_EQ(keySymName(Key::Digit7), "7");
    EXPECT_EQ(keySymName(Key::F10), "F10");
    EXPECT_EQ(keySymName(Key::Space), "space");
    EXPECT_EQ(keySymName(Key::Return), "Return");
    EXPECT_EQ(keySymName(Key::None), "");
}

TEST(KeyChord, HoldsNeedsEveryModifierAsked) {
    const Modifiers held = Modifiers::Control | Modifiers::Shift;
    EXPECT_TRUE(holds(held, Modifiers::Control));
    EXPECT_TRUE(holds(held, Modifiers::Control | Modifiers::Shift));
    // Control is held and Alt is not, so sharing one bit with the question is not enough.
    EXPECT_FALSE(holds(held, Modifiers::Control | Modifiers::Alt));
    EXPECT_FALSE(holds(held, Modifiers::None)) << "asking for nothing is no test of a key";
    EXPECT_FALSE(holds(Modifiers::None, Modifiers::Shift));
}

} // namespace key_chord_test
} // namespace
