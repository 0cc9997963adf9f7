#include "core/platform/desktop_shortcuts.h"

#include <string>

namespace varnimo::platform {

std::string shortcutTrigger(const KeyChord& chord) {
    std::string key = keySymName(chord.key);
    if (key.empty())
        return {};
    std::string trigger;
    if (holds(chord.mods, Modifiers::Control))
        trigger += "CTRL+";
    if (holds(chord.mods, Modifiers::Alt))
        trigger += "ALT+";
    if (holds(chord.mods, Modifiers::Shift))
        trigger += "SHIFT+";
    if (holds(chord.mods, Modifiers::Super))
        trigger += "LOGO+";
    return trigger + key;
}

} // namespace varnimo::platform
