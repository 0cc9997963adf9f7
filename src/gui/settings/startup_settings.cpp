#include "gui/settings/startup_settings.h"

#include "gui/dialogs/splash_window.h"

#include <QApplication>
#include <limits>

namespace varnimo::gui {

StartupSettings::StartupSettings(launcher::Launcher& launcher) : m_controller(launcher, *this) {
    m_controller.startUp();
}

StartupSettings::~StartupSettings() {
    // As closing the hidden window would: the current section is stored, no placement.
    m_controller.prepareToClose({std::numeric_limits<short>::min(), 0, 0, 0});
}

void StartupSettings::showSplash() {
    if (!m_splash)
        m_splash = std::make_unique<SplashWindow>();
    m_splash->show();
    m_splash->repaint();
    QApplication::processEvents();
}

void StartupSettings::readProgress() {
    if (m_splash)
        m_splash->repaint();
}

void StartupSettings::closeSplash() {
    m_splash.reset();
}

} // namespace varnimo::gui
