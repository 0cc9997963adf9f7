#pragma once

#include "core/settings/settings_controller.h"

#include <memory>

namespace varnimo::launcher {
class Launcher;
}

namespace varnimo::gui {

class SplashWindow;

// The settings logic without its window: at start, when the window is not kept (quick start
// off), it only loads the datafile for the launch menu. Building the window's widgets just to
// destroy them again would slow every start.
class StartupSettings : public settings::NoView {
public:
    explicit StartupSettings(launcher::Launcher& launcher);
    ~StartupSettings() override;

    // The window's show handler: loads the datafile (or creates the default one).
    void runShowHandler() { m_controller.loadOnShow(); }
    void showSplash() override;
    void closeSplash() override;
    void readProgress() override;

private:
    std::unique_ptr<SplashWindow> m_splash;
    settings::SettingsController m_controller;
};

} // namespace varnimo::gui
