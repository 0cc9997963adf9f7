#include "desktop/desktop_services.h"

#include "core/launcher/launcher.h"
#include "core/launcher/wayland_session.h"
#include "core/storage/xdg_system_options.h"
#include "desktop/atspi/accessibility_reader.h"
#include "desktop/atspi/accessibility_switch.h"
#include "desktop/history/sqlite_history.h"
#include "desktop/portal/portal_hot_keys.h"
#include "desktop/portal/shortcut_portal.h"
#include "desktop/qt/desktop_shell.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_icon_provider.h"
#include "desktop/qt/qt_jobs.h"
#include "desktop/x11/x11_hot_keys.h"
#include "desktop/x11/x11_window_system.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace varnimo::desktop {

bool waylandSession() {
    return launcher::sessionKind(qgetenv("WAYLAND_DISPLAY").toStdString(),
                                 qgetenv("XDG_SESSION_TYPE").toStdString()) ==
           launcher::SessionKind::Wayland;
}

DesktopServices::DesktopServices(bool wayland) {
    // Built in this order: the icon theme is chosen before anything may ask for an icon.
    qtdesktop::ensureIconTheme();
    m_shell = std::make_unique<qtdesktop::DesktopShell>();
    m_windows = std::make_unique<x11::X11WindowSystem>();
    m_windowContents = std::make_unique<atspi::AccessibilityReader>();
    m_browserHistory = std::make_unique<history::SqliteHistory>();
    m_accessibility = std::make_unique<atspi::AccessibilitySwitch>();
    m_keyGrabs = std::make_unique<x11::X11HotKeys>();
    // There an X grab sees only the keys pressed in XWayland windows: the menu's hot key is also
    // bound through the desktop's shortcut portal.
    if (wayland) {
        m_shortcutPortal = std::make_unique<portal::ShortcutPortal>(QDBusConnection::sessionBus());
        m_portalHotKeys = std::make_unique<portal::PortalHotKeys>(
            *m_keyGrabs, *m_shortcutPortal,
            portal::PortalHotKeys::PortalKey{launcher::Launcher::kMenuShortcut,
                                             QStringLiteral("menu"),
                                             QStringLiteral("Pop up the Varnimo launch menu")});
    }
    m_beeper = std::make_unique<qtdesktop::QtBeeper>();
    m_clipboard = std::make_unique<qtdesktop::QtClipboard>();
    m_clock = std::make_unique<qtdesktop::SystemClock>();
    m_desktop = std::make_unique<qtdesktop::QtDesktopInfo>();
    // The icons look up on the jobs' threads; the jobs go first at the end (declared later).
    m_jobs = std::make_unique<qtdesktop::QtJobs>();
    m_icons = std::make_unique<qtdesktop::QtIconProvider>(m_jobs.get());
    m_system = std::make_unique<storage::XdgSystemOptions>(
        storage::XdgSystemOptions::configHome(),
        QCoreApplication::applicationFilePath().toLocal8Bit().toStdString());
}

DesktopServices::~DesktopServices() = default;

platform::Services DesktopServices::services(std::filesystem::path programFolder,
                                             platform::Dialogs& dialogs) {
    platform::HotKeys& hotKeys =
        m_portalHotKeys ? static_cast<platform::HotKeys&>(*m_portalHotKeys) : *m_keyGrabs;
    return platform::Services{std::move(programFolder),
                              *m_shell,
                              *m_windows,
                              *m_windowContents,
                              *m_browserHistory,
                              *m_accessibility,
                              hotKeys,
                              *m_beeper,
                              *m_clipboard,
                              *m_clock,
                              *m_desktop,
                              dialogs,
                              *m_icons,
                              *m_system,
                              *m_jobs};
}

platform::Beeper& DesktopServices::beeper() {
    return *m_beeper;
}

platform::WindowSystem& DesktopServices::windows() {
    return *m_windows;
}

atspi::AccessibilitySwitch& DesktopServices::accessibility() {
    return *m_accessibility;
}

storage::XdgSystemOptions& DesktopServices::systemOptions() {
    return *m_system;
}

qtdesktop::QtIconProvider& DesktopServices::icons() {
    return *m_icons;
}

portal::ShortcutPortal* DesktopServices::shortcutPortal() {
    return m_shortcutPortal.get();
}

} // namespace varnimo::desktop
