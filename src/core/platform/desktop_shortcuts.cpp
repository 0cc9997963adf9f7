/*
 * Builds the text form of a hot key from modifier bits and a key code. shortcutTrigger asks
 * keyName for the key first; an empty answer ends the work at once, so modifiers never come back
 * without a key.
 */
#include "core/platform/desktop_shortcuts.h"

#include "core/platform/hot_keys.h"

#include <array>
#include <string>
#include <utility>

namespace varnimo::platform {

namespace {

std::string keyName(unsigned virtualKey) {
    using namespace keys;
    static constexpr std::array<std::pair<unsigned, const char*>, 14> kNamed{{
        {kVkTab, "Tab"},
        {kVkReturn, "Return"},
        {kVkEscape, "Escape"},
        {kVkSpace, "space"},
        {kVkEnd, "End"},
        {kVkHome, "Home"},
        {kVkLeft, "Left"},
        {kVkUp, "Up"},
        {kVkRight, "Right"},
        {kVkDown, "Down"},
        {kVkInsert, "Insert"},
        {kVkDelete, "Delete"},
        {kVkSubtract, "KP_Subtract"},
        {kVkOemMinus, "minus"},
    }};
    for (const auto& [key, name] : kNamed)
        if (key == virtualKey)
            return name;
    // kVkF9 is 0x78, so 0x78 - 0x70 + 1 gives "F9".
    if (virtualKey >= kVkF1 && virtualKey <= kVkF12)
        return "F" + std::to_string(virtualKey - kVkF1 + 1);
    // Letter keys are their capital ASCII codes; keysyms name them in lower case.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return std::string(1, static_cast<char>(virtualKey - 'A' + 'a'));
    if (virtualKey >= '0' && virtualKey <= '9')
        return std::string(1, static_cast<char>(virtualKey));
    // Other codes, such as kVkShift on its own, have no name.
    return {};
}

} // namespace

std::string shortcutTrigger(unsigned modifiers, unsigned virtualKey) {
    std::string key = keyName(virtualKey);
    if (key.empty())
        return {};
    // The prefixes have a fixed order: control and shift with F9 give "CTRL+SHIFT+F9".
    std::string trigger;
    if ((modifiers & keys::kModControl) != 0)
        trigger += "CTRL+";
    if ((modifiers & keys::kModAlt) != 0)
        trigger += "ALT+";
    if ((modifiers & keys::kModShift) != 0)
        trigger += "SHIFT+";
    if ((modifiers & keys::kModWin) != 0)
        trigger += "LOGO+";
    return trigger + key;
}

} // namespace varnimo::platform
