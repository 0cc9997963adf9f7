#include "desktop/portal/portal_hot_keys.h"

#include "core/platform/desktop_shortcuts.h"
#include "desktop/portal/shortcut_portal.h"

#include <utility>

namespace varnimo::portal {

PortalHotKeys::PortalHotKeys(platform::HotKeys& grabs, ShortcutPortal& portal, PortalKey key,
                             QObject* parent)
    : QObject(parent), m_grabs(grabs), m_portal(portal), m_key(std::move(key)) {
    connect(&m_portal, &ShortcutPortal::activated, this, &PortalHotKeys::activated);
}

platform::GrabResult PortalHotKeys::registerShortcut(const std::string& name,
                                                     const platform::KeyChord& chord) {
    platform::GrabResult grabbed = m_grabs.registerShortcut(name, chord);
    if (name != m_key.name)
        return grabbed;
    m_registered = true;
    const QString trigger = QString::fromStdString(platform::shortcutTrigger(chord));
    // Every Save registers the keys again; the desktop may ask the user, so only a new trigger
    // is worth a new question.
    if (!m_asked || trigger != m_askedTrigger) {
        m_asked = true;
        m_askedTrigger = trigger;
        m_portal.bind(m_key.shortcutId, m_key.description, trigger);
    }
    return grabbed;
}

bool PortalHotKeys::unregisterShortcut(const std::string& name) {
    if (name == m_key.name)
        m_registered = false;
    return m_grabs.unregisterShortcut(name);
}

void PortalHotKeys::setHandler(std::function<void(const std::string& name)> handler) {
    m_handler = handler;
    m_grabs.setHandler(std::move(handler));
}

void PortalHotKeys::activated(const QString& shortcutId) {
    // The desktop keeps the shortcut while the hot key is off in the options: it does nothing.
    if (shortcutId == m_key.shortcutId && m_registered && m_handler)
        m_handler(m_key.name);
}

} // namespace varnimo::portal
