/*
 * Runs the launcher's life from start to exit, leaving the windows to LauncherView and the system
 * calls to Services. FormCreate must succeed first, since it opens the settings file that the
 * later steps read; FormShow then builds the launch menu through the settings window.
 * FormCloseQuery saves the link table, and FormDestroy releases the hot keys.
 */
#include "menu/launcher.h"

#include "platform/hot_keys.h"
#include "settings_window/settings_controller.h"
#include "store/options.h"

#include <exception>

namespace varnimo::menu {

namespace opt = store::options;
namespace keys = platform::keys;

Launcher::Launcher(common::Services& services, LauncherView& view)
    : m_services(services), m_view(view), m_iconCache(services.programFolder) {}

Launcher::~Launcher() = default;

bool Launcher::CheckSingleInstance() {
    for (const platform::TopLevelWindow& w : m_services.windows.topLevelWindows()) {
        // Owned windows, such as dialogs, are passed over so that they cannot count as a running
        // instance.
        if (w.owner != 0)
            continue;
        // Titles are read into a 128-byte buffer, so only the first 127 bytes count.
        if (w.title.substr(0, 127) == ApplicationTitle) {
            m_services.dialogs.ShowError("Programm run !");
            return true;
        }
    }
    return false;
}

// False means the start must not go on. The instance check comes before createApplicationWindow,
// so it scans the windows before this launcher adds its own.
bool Launcher::FormCreate() {
    m_screenSaverTicks = 0;
    if (CheckSingleInstance())
        return false;
    m_view.createApplicationWindow();
    m_cornerCode = 0;
    m_marginDrawCounter = 0;

    m_ini = std::make_unique<store::IniFile>(m_services.programFolder / "Setting.ini");

    m_best.SetFileName(m_services.programFolder / "bestlink.dbl");
    m_best.SetThreshold(static_cast<std::int16_t>(opt::Read(*m_ini, opt::BestLink)));
    // On a first start there is no file. Calling LoadEntries then would mark it unreadable and
    // block every later save under this name.
    if (std::filesystem::exists(m_best.fileName()))
        m_best.LoadEntries();

    m_addExecuted = opt::Read(*m_ini, opt::AddExecuted);
    m_mouseButton = static_cast<std::uint8_t>(opt::Read(*m_ini, opt::MouseButton));

    if (IconCache::Result r = m_iconCache.Build(); r != IconCache::Result::Ok) {
        m_services.dialogs.ShowError(m_iconCache.failureText(r));
        return false;
    }

    // Alt+Q may already be taken by another program; the result is kept, but a failure does not
    // stop the start.
    m_hotKey2Registered = m_services.hotKeys.registerHotKey(HotKeyRecent, keys::ModAlt, keys::VkQ);
    m_lastMenu.clear();
    return true;
}

bool Launcher::FormShow() { return QuickStartSettings(); }

// The launch menu is built by the settings controller, so the settings window is created and its
// show handler run even though the user does not see it.
bool Launcher::QuickStartSettings() {
    try {
        m_view.createSettingsWindow();
        m_view.runSettingsShowHandlerHidden();
        if (m_settings != nullptr)
            m_settings->BuildLaunchMenu(m_pm);
        m_view.destroySplashWindow();
        // With QuickStart on, the window is kept, and Setting1Click can show it without creating
        // it again.
        if (!opt::Read(*m_ini, opt::QuickStart))
            m_view.destroySettingsWindow();
        return true;
    } catch (const std::exception&) {
        m_services.dialogs.ShowError(
            "ERROR! The program has detected an  error and  will close!");
        m_view.closeCornerWindow();
        return false;
    }
}

void Launcher::Setting1Click() {
    try {
        // An existing window is just shown; the menu is rebuilt only after a new one has been
        // created.
        if (m_settings != nullptr) {
            m_view.showSettingsWindow(false);
            return;
        }
        m_view.createSettingsWindow();
        m_view.showSettingsWindow(true);
        if (m_settings != nullptr)
            m_settings->BuildLaunchMenu(m_pm);
    } catch (const std::exception&) {
        m_services.dialogs.ShowError("ERROR! Program will close!");
        m_view.closeCornerWindow();
    }
}

void Launcher::Exit1Click() { m_view.closeCornerWindow(); }

void Launcher::FormCloseQuery() {
    // The result is ignored, so a failed save does not hold up closing.
    m_best.SaveEntries();
    if (m_settings != nullptr)
        m_view.destroySettingsWindow(); // its close handler stores placement and section
}

void Launcher::FormDestroy() {
    m_services.hotKeys.unregisterHotKey(HotKeyMenu);
    m_services.hotKeys.unregisterHotKey(HotKeyRecent);
    m_lastMenu.clear();
}

// Selection 1 is Shift+F9, 2 is F9 alone, and any other value falls back to Ctrl+Tab. Switching
// off always reports true; switching on reports whether the registration worked.
bool Launcher::SetMenuHotKey(bool enabled, int selection) {
    if (!enabled) {
        m_services.hotKeys.unregisterHotKey(HotKeyMenu);
        return true;
    }
    switch (selection) {
    case 1: return m_services.hotKeys.registerHotKey(HotKeyMenu, keys::ModShift, keys::VkF9);
    case 2: return m_services.hotKeys.registerHotKey(HotKeyMenu, 0, keys::VkF9);
    default: return m_services.hotKeys.registerHotKey(HotKeyMenu, keys::ModControl, keys::VkTab);
    }
}

void Launcher::OptionsSaved() {
    // The button is cached in a member, so a saved change takes effect only once it is read again
    // here.
    m_mouseButton = static_cast<std::uint8_t>(opt::Read(*m_ini, opt::MouseButton));
    std::error_code ec;
    const std::string picture = opt::Read(*m_ini, opt::ImagePath);
    // The error_code overload makes a bad path count as no file instead of throwing.
    if (!picture.empty() && std::filesystem::is_regular_file(picture, ec))
        m_cornerCode = 0; // the picture is reloaded in its stored orientation
    m_view.sizePosition();
}

// The flag passed to popupAtCorner is true for the recent hot key and false for the menu one;
// other ids are ignored.
void Launcher::HandleHotKey(int id) {
    if (id == HotKeyMenu)
        m_view.popupAtCorner(false);
    else if (id == HotKeyRecent)
        m_view.popupAtCorner(true);
}

} // namespace varnimo::menu
