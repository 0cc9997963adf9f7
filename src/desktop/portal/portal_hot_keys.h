#pragma once

#include "core/platform/hot_keys.h"

#include <QObject>
#include <QString>
#include <functional>
#include <string>

namespace varnimo::portal {

class ShortcutPortal;

// The hot keys of a Wayland session. The X grabs still take the keys pressed in XWayland
// windows; one hot key is also bound through the desktop's shortcut portal, with the user's
// keys as the trigger it prefers, and the portal's activation of it counts as its press.
class PortalHotKeys : public QObject, public platform::HotKeys {
    Q_OBJECT

public:
    struct PortalKey {
        std::string name;   // the program's name of the hot key
        QString shortcutId; // the portal's, which the desktop remembers
        QString description;
    };
    PortalHotKeys(platform::HotKeys& grabs, ShortcutPortal& portal, PortalKey key,
                  QObject* parent = nullptr);

    // The X grab's result: the portal answers later, through the portal's binding.
    platform::GrabResult registerShortcut(const std::string& name,
                                          const platform::KeyChord& chord) override;
    bool unregisterShortcut(const std::string& name) override;
    void setHandler(std::function<void(const std::string& name)> handler) override;

private:
    void activated(const QString& shortcutId);

    platform::HotKeys& m_grabs;
    ShortcutPortal& m_portal;
    PortalKey m_key;
    std::function<void(const std::string&)> m_handler;
    bool m_registered = false;
    bool m_asked = false;
    QString m_askedTrigger;
};

} // namespace varnimo::portal
