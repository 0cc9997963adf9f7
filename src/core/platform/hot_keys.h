#pragma once

#include "core/platform/key_chord.h"

#include <functional>
#include <string>

namespace varnimo::platform {

// Modifier bits and key codes of the settings window's key handling.
namespace keys {
inline constexpr unsigned kModAlt = static_cast<unsigned>(Modifiers::Alt);
inline constexpr unsigned kModControl = static_cast<unsigned>(Modifiers::Control);
inline constexpr unsigned kModShift = static_cast<unsigned>(Modifiers::Shift);
inline constexpr unsigned kModWin = static_cast<unsigned>(Modifiers::Super);

inline constexpr unsigned kVkTab = 0x09;
inline constexpr unsigned kVkReturn = 0x0D;
inline constexpr unsigned kVkShift = 0x10;
inline constexpr unsigned kVkControl = 0x11;
inline constexpr unsigned kVkMenu = 0x12; // Alt
inline constexpr unsigned kVkEscape = 0x1B;
inline constexpr unsigned kVkSpace = 0x20;
inline constexpr unsigned kVkEnd = 0x23;
inline constexpr unsigned kVkHome = 0x24;
inline constexpr unsigned kVkLeft = 0x25;
inline constexpr unsigned kVkUp = 0x26;
inline constexpr unsigned kVkRight = 0x27;
inline constexpr unsigned kVkDown = 0x28;
inline constexpr unsigned kVkInsert = 0x2D;
inline constexpr unsigned kVkDelete = 0x2E;
inline constexpr unsigned kVkSubtract = 0x6D; // numeric pad minus
inline constexpr unsigned kVkF1 = 0x70;
inline constexpr unsigned kVkF2 = 0x71;
inline constexpr unsigned kVkF3 = 0x72;
inline constexpr unsigned kVkF4 = 0x73;
inline constexpr unsigned kVkF5 = 0x74;
inline constexpr unsigned kVkF6 = 0x75;
inline constexpr unsigned kVkF7 = 0x76;
inline constexpr unsigned kVkF8 = 0x77;
inline constexpr unsigned kVkF9 = 0x78;
inline constexpr unsigned kVkF10 = 0x79;
inline constexpr unsigned kVkF11 = 0x7A;
inline constexpr unsigned kVkF12 = 0x7B;
inline constexpr unsigned kVkOemMinus = 0xBD; // main keyboard minus
inline constexpr unsigned kVkQ = 0x51;
// Letter keys are their capital ASCII codes.
inline constexpr unsigned letter(char capital) {
    return static_cast<unsigned char>(capital);
}
} // namespace keys

// What the desktop made of a request for a hot key: grabbed, or the reason it was refused.
struct GrabResult {
    bool grabbed = false;
    std::string reason; // empty when grabbed
    explicit operator bool() const { return grabbed; }
};

// System-wide hot keys, each registered under a name ("show-menu"). A press of a registered
// chord calls the handler with its name.
class HotKeys {
public:
    virtual ~HotKeys() = default;
    // Replaces any earlier registration of the name.
    virtual GrabResult registerShortcut(const std::string& name, const KeyChord& chord) = 0;
    // False when nothing was registered under the name.
    virtual bool unregisterShortcut(const std::string& name) = 0;
    virtual void setHandler(std::function<void(const std::string& name)> handler) = 0;
};

} // namespace varnimo::platform
