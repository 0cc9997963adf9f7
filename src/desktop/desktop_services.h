#pragma once

#include "core/platform/services.h"

#include <filesystem>
#include <memory>

namespace varnimo::storage {
class XdgSystemOptions;
}

namespace varnimo::x11 {
class X11WindowSystem;
class X11HotKeys;
} // namespace varnimo::x11

namespace varnimo::portal {
class ShortcutPortal;
class PortalHotKeys;
} // namespace varnimo::portal

namespace varnimo::atspi {
class AccessibilityReader;
class AccessibilitySwitch;
} // namespace varnimo::atspi

namespace varnimo::history {
class SqliteHistory;
}

namespace varnimo::qtdesktop {
class DesktopShell;
class QtBeeper;
class QtClipboard;
class SystemClock;
class QtDesktopInfo;
class QtIconProvider;
class QtJobs;
} // namespace varnimo::qtdesktop

namespace varnimo::desktop {

// Whether this session is a Wayland one, from its environment.
bool waylandSession();

// The desktop of this session, built once after the application object: the X11 window list
// and key grabs, the accessibility reader, the Qt clipboard and icons, xdg-open, and on Wayland
// the shortcut portal in front of the key grabs.
class DesktopServices {
public:
    explicit DesktopServices(bool wayland);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // What the logic gets; the dialogs are the windows' business, not the desktop's.
    platform::Services services(std::filesystem::path programFolder, platform::Dialogs& dialogs);

    platform::Beeper& beeper();
    platform::WindowSystem& windows();
    // Left as it was found when the program ends: restore() before the end of the loop.
    atspi::AccessibilitySwitch& accessibility();
    storage::XdgSystemOptions& systemOptions();
    // The same provider as services().icons, with the icons themselves for the windows.
    qtdesktop::QtIconProvider& icons();
    // The desktop's shortcut portal of a Wayland session; none elsewhere.
    portal::ShortcutPortal* shortcutPortal();

private:
    std::unique_ptr<qtdesktop::DesktopShell> m_shell;
    std::unique_ptr<x11::X11WindowSystem> m_windows;
    std::unique_ptr<atspi::AccessibilityReader> m_windowContents;
    std::unique_ptr<history::SqliteHistory> m_browserHistory;
    std::unique_ptr<atspi::AccessibilitySwitch> m_accessibility;
    std::unique_ptr<x11::X11HotKeys> m_keyGrabs;
    std::unique_ptr<portal::ShortcutPortal> m_shortcutPortal;
    std::unique_ptr<portal::PortalHotKeys> m_portalHotKeys;
    std::unique_ptr<qtdesktop::QtBeeper> m_beeper;
    std::unique_ptr<qtdesktop::QtClipboard> m_clipboard;
    std::unique_ptr<qtdesktop::SystemClock> m_clock;
    std::unique_ptr<qtdesktop::QtDesktopInfo> m_desktop;
    std::unique_ptr<qtdesktop::QtIconProvider> m_icons;
    std::unique_ptr<storage::XdgSystemOptions> m_system;
    // Last, so it is gone (and its workers done) before the services they use.
    std::unique_ptr<qtdesktop::QtJobs> m_jobs;
};

} // namespace varnimo::desktop
