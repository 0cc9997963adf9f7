#pragma once

#include "common/services.h"
#include "menu/launcher.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>

class QMenu;

namespace varnimo::settings_window {
class SettingsWindow;
}

namespace varnimo::app {

// The small always-on-top picture in a screen corner.
class CornerWindow : public QWidget, public menu::LauncherView {
    Q_OBJECT
public:
    explicit CornerWindow(common::Services& services);
    ~CornerWindow() override;

    // First half of start-up; false when the program must end at once.
    bool start();
    menu::Launcher& launcher() { return m_launcher; }

    // LauncherView
    void createApplicationWindow() override;
    void createSettingsWindow() override;
    void runSettingsShowHandlerHidden() override;
    void showSettingsWindow(bool restoreStoredBounds) override;
    void destroySettingsWindow() override;
    void destroySplashWindow() override {}
    void popupAtCorner(bool recentSections) override;
    void sizePosition() override { Size_Position(); }
    void closeCornerWindow() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Size_Position();
    void markSkipTaskbar();
    void popupMenu(bool recentSections, const QPoint& at);
    QPoint CornerPoint() const;

    common::Services& m_services;
    menu::Launcher m_launcher;
    QImage m_picture;
    QTimer m_timer1;
    std::unique_ptr<QWindow> m_applicationWindow;
    QPointer<settings_window::SettingsWindow> m_settingsWindow;
    bool m_shownOnce = false;
    bool m_closing = false;
};

// The built-in 12 by 12 picture: white and gray edges on the transparent fuchsia.
QImage BuiltInPicture();

} // namespace varnimo::app
