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
inline constexpr unsigned VkF9 = 0x78;
inline constexpr unsigned VkQ = 0x51;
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
