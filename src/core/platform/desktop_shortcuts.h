#pragma once

#include "core/platform/key_chord.h"

#include <string>

namespace varnimo::platform {

// What the desktop's shortcut service (the XDG desktop portal's global shortcuts) made of a
// request to bind a hot key. Every state but NotAsked and Asking is the desktop's own answer.
struct ShortcutBinding {
    enum class State {
        NotAsked,          // no hot key to bind (it is off in the options)
        Asking,            // asked, no answer yet
        NoPortal,          // no desktop portal on the session bus
        NoGlobalShortcuts, // a portal without global shortcuts
        Refused,           // the portal's answer was a non-zero response code
        Failed,            // a D-Bus error; `error` says which
        Unlisted,          // answered, but the hot key is not among the shortcuts it lists
        Bound,             // bound; `trigger` is how the desktop says it is pressed
    };
    State state = State::NotAsked;
    // Refused: 1 when the user cancelled, 2 when the interaction ended some other way.
    unsigned response = 0;
    std::string trigger;
    std::string error;
};

// A hot key as the desktop's shortcut settings name triggers ("CTRL+Tab", "SHIFT+F9"): the
// modifiers, then the key's X keysym name. Empty for a key without a name here.
std::string shortcutTrigger(const KeyChord& chord);

} // namespace varnimo::platform
