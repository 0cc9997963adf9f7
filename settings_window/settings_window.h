/*
 * Declares the Qt window that owns the settings controller and is also the view the controller
 * talks to. Input goes from the menus to the controller, and results come back through the
 * SettingsView overrides.
 */
#pragma once

#include "settings_window/settings_controller.h"

#include <QMainWindow>
#include <QPointer>
#include <optional>

class QLabel;
class QProgressBar;

namespace varnimo::menu {
class Launcher;
}

namespace varnimo::settings_window {

class SplashWindow;

// The settings window: shows the controller's state and forwards input to it.
class SettingsWindow : public QMainWindow, public SettingsView {
    Q_OBJECT
public:
    explicit SettingsWindow(menu::Launcher& launcher);
    ~SettingsWindow() override;

    SettingsController& controller() { return m_controller; }

    // Runs the show handler without putting the window on screen.
    void runShowHandlerHidden();
    // With false and a remembered left, only the horizontal position is restored; otherwise the
    // stored bounds are applied.
    void bringOnScreen(bool restoreStoredBounds);
    void closeAndDestroy();

    // SettingsView
    std::optional<std::string> chooseOpenFile(const std::string& start) override;
    std::optional<std::string> chooseSaveFile(const std::string& fileName) override;
    void showSplash() override;
    void closeSplash() override;
    void setInputEnabled(bool enabled) override;
    void setProgress(std::optional<int> position) override;
    void showSectionsView() override {}
    // A 640 wide window at -650 counts as off screen, and at -639 as on screen, since one column
    // still shows.
    bool onScreen() const override { return isVisible() && x() > -width(); }
    void refresh() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runShowHandler();
    void buildMenus();

    SettingsController m_controller;
    // The status bar becomes the parent of the three labels and deletes them.
    QLabel* m_firstPanel = nullptr;
    QLabel* m_countersPanel = nullptr;
    QLabel* m_messagePanel = nullptr;
    // Null whenever no progress is shown.
    QProgressBar* m_progress = nullptr;
    // Becomes null by itself when the splash is deleted.
    QPointer<SplashWindow> m_splash;
    // While empty, bringOnScreen uses the stored bounds.
    std::optional<int> m_rememberedLeft;
    bool m_showHandlerRan = false;
    // Shared by closeEvent and the destructor, so whichever comes first stores the placement.
    bool m_closeHandled = false;
};

} // namespace varnimo::settings_window
