#pragma once

#include "core/platform/hot_keys.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace varnimo::x11 {

// Global hot keys as passive key grabs on the root window, one for each combination of the
// lock keys, so NumLock or CapsLock being on does not disable them.
class X11HotKeys : public platform::HotKeys, public QAbstractNativeEventFilter {
public:
    X11HotKeys();
    ~X11HotKeys() override;

    platform::GrabResult registerShortcut(const std::string& name,
                                          const platform::KeyChord& chord) override;
    bool unregisterShortcut(const std::string& name) override;
    void setHandler(std::function<void(const std::string&)> handler) override {
        m_handler = std::move(handler);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        std::vector<std::uint8_t> keycodes;
        std::uint16_t modifiers = 0;
    };
    std::vector<std::uint16_t> lockVariants() const;
    void ungrab(const Grab& grab);

    std::map<std::string, Grab> m_grabs;
    std::function<void(const std::string&)> m_handler;
};

// The X modifier mask and keysym of a chord's parts; keysym 0 for Key::None.
std::uint16_t modifierMask(platform::Modifiers modifiers);
std::uint32_t keySymOf(platform::Key key);

} // namespace varnimo::x11
