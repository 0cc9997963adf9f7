#include "settings_window/settings_window.h"

#include <QCloseEvent>
#include <QLabel>

namespace varnimo::settings_window {

SettingsWindow::SettingsWindow(menu::Launcher& launcher) : m_controller(launcher) {
    setAttribute(Qt::WA_DeleteOnClose, true);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Setting"));
    resize(640, 480);
    setMinimumSize(320, 240);
    m_controller.FormCreate();
}

SettingsWindow::~SettingsWindow() {
    if (!m_closeHandled) {
        m_closeHandled = true;
        m_controller.FormCloseQuery({x(), y(), width(), height()});
    }
}

void SettingsWindow::runShowHandler() {
    if (m_showHandlerRan)
        return;
    m_showHandlerRan = true;
    m_controller.FormShow();
}

void SettingsWindow::runShowHandlerHidden() {
    // Parked off-screen, so closing it from here stores no placement.
    move(-width() - 10, y());
    runShowHandler();
}

void SettingsWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    runShowHandler();
}

void SettingsWindow::bringOnScreen(bool restoreStoredBounds) {
    if (isMinimized())
        showNormal();
    if (m_rememberedLeft)
        move(*m_rememberedLeft, y());
    if (restoreStoredBounds || !m_rememberedLeft) {
        const Bounds b = m_controller.StoredBounds({x(), y(), width(), height()});
        setGeometry(b.left, b.top, b.width, b.height);
    }
    showNormal();
    raise();
    activateWindow();
}

void SettingsWindow::closeAndDestroy() {
    close();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    if (!m_closeHandled) {
        m_closeHandled = true;
        m_controller.FormCloseQuery({x(), y(), width(), height()});
    }
    event->accept();
}

} // namespace varnimo::settings_window
