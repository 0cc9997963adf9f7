#pragma once

#include <functional>

namespace varnimo::platform {

// Modifier bits and key codes as the stored settings and the callers name them.
namespace keys {
inline constexpr unsigned ModAlt = 0x1;
inline constexpr unsigned ModControl = 0x2;
inline constexpr unsigned ModShift = 0x4;
inline constexpr unsigned ModWin = 0x8;

inline constexpr unsigned VkTab = 0x09;
inline constexpr unsigned VkReturn = 0x0D;
inline constexpr unsigned VkShift = 0x10;
inline constexpr unsigned VkControl = 0x11;
inline constexpr unsigned VkMenu = 0x12; // Alt
inline constexpr unsigned VkEscape = 0x1B;
inline constexpr unsigned VkSpace = 0x20;
inline constexpr unsigned VkEnd = 0x23;
inline constexpr unsigned VkHome = 0x24;
inline constexpr unsigned VkLeft = 0x25;
inline constexpr unsigned VkUp = 0x26;
inline constexpr unsigned VkRight = 0x27;
inline constexpr unsigned VkDown = 0x28;
inline constexpr unsigned VkInsert = 0x2D;
inline constexpr unsigned VkDelete = 0x2E;
inline constexpr unsigned VkSubtract = 0x6D; // numeric pad minus
inline constexpr unsigned VkF1 = 0x70;
inline constexpr unsigned VkF2 = 0x71;
inline constexpr unsigned VkF3 = 0x72;
inline constexpr unsigned VkF4 = 0x73;
inline constexpr unsigned VkF5 = 0x74;
inline constexpr unsigned VkF6 = 0x75;
inline constexpr unsigned VkF7 = 0x76;
inline constexpr unsigned VkF8 = 0x77;
inline constexpr unsigned VkF9 = 0x78;
inline constexpr unsigned VkF10 = 0x79;
inline constexpr unsigned VkF11 = 0x7A;
inline constexpr unsigned VkF12 = 0x7B;
inline constexpr unsigned VkOemMinus = 0xBD; // main keyboard minus
inline constexpr unsigned VkQ = 0x51;
// Letter keys are their capital ASCII codes.
inline constexpr unsigned letter(char capital) {
    return static_cast<unsigned char>(capital);
}
} // namespace keys

// System-wide hot keys. A press of a registered key calls the handler with its id.
class HotKeys {
public:
    virtual ~HotKeys() = default;
    // Replaces any earlier registration of the id. False when the desktop refuses the keys.
    virtual bool registerHotKey(int id, unsigned modifiers, unsigned virtualKey) = 0;
    virtual bool unregisterHotKey(int id) = 0;
    virtual void setHandler(std::function<void(int id)> handler) = 0;
};

} // namespace varnimo::platform
