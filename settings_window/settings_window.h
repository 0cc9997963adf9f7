#pragma once

#include "settings_window/settings_controller.h"

#include <QMainWindow>
#include <optional>

namespace varnimo::menu {
class Launcher;
}

namespace varnimo::settings_window {

// The settings window: shows the controller's state and forwards input to it.
class SettingsWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit SettingsWindow(menu::Launcher& launcher);
    ~SettingsWindow() override;

    SettingsController& controller() { return m_controller; }

    // Runs the show handler without putting the window on screen.
    void runShowHandlerHidden();
    void bringOnScreen(bool restoreStoredBounds);
    void closeAndDestroy();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runShowHandler();

    SettingsController m_controller;
    std::optional<int> m_rememberedLeft;
    bool m_showHandlerRan = false;
    bool m_closeHandled = false;
};

} // namespace varnimo::settings_window
