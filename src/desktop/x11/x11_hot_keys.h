#pragma once

#include "core/platform/hot_keys.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <map>
#include <vector>

namespace varnimo::x11 {

// Global hot keys as passive key grabs on the root window, one for each combination of the
// lock keys, so NumLock or CapsLock being on does not disable them.
class X11HotKeys : public platform::HotKeys, public QAbstractNativeEventFilter {
public:
    X11HotKeys();
    ~X11HotKeys() override;

    bool registerHotKey(int id, unsigned modifiers, unsigned virtualKey) override;
    bool unregisterHotKey(int id) override;
    void setHandler(std::function<void(int)> handler) override { m_handler = std::move(handler); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        std::vector<std::uint8_t> keycodes;
        std::uint16_t modifiers = 0;
    };
    std::vector<std::uint16_t> lockVariants() const;
    void ungrab(const Grab& grab);

    std::map<int, Grab> m_grabs;
    std::function<void(int)> m_handler;
};

// X modifier mask and keysym for the program's modifier bits and key codes.
std::uint16_t modifierMask(unsigned modifiers);
std::uint32_t keySymOf(unsigned virtualKey);

} // namespace varnimo::x11
