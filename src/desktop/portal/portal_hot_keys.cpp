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

bool PortalHotKeys::registerHotKey(int id, unsigned modifiers, unsigned virtualKey) {
    const bool grabbed = m_grabs.registerHotKey(id, modifiers, virtualKey);
    if (id != m_key.id)
        return grabbed;
    m_registered = true;
    const QString trigger =
        QString::fromStdString(platform::shortcutTrigger(modifiers, virtualKey));
    // Every Save registers the keys again; the desktop may ask the user, so only a new trigger
    // is worth a new question.
    if (!m_asked || trigger != m_askedTrigger) {
        m_asked = true;
        m_askedTrigger = trigger;
        m_portal.bind(m_key.shortcutId, m_key.description, trigger);
    }
    return grabbed;
}

bool PortalHotKeys::unregisterHotKey(int id) {
    if (id == m_key.id)
        m_registered = false;
    return m_grabs.unregisterHotKey(id);
}

void PortalHotKeys::setHandler(std::function<void(int id)> handler) {
    m_handler = handler;
    m_grabs.setHandler(std::move(handler));
}

void PortalHotKeys::activated(const QString& shortcutId) {
    // The desktop keeps the shortcut while the hot key is off in the options: it does nothing.
    if (shortcutId == m_key.shortcutId && m_registered && m_handler)
        m_handler(m_key.id);
}

} // namespace varnimo::portal
