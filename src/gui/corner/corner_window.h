#pragma once

#include "core/launcher/corner_position.h"
#include "core/launcher/corner_timers.h"
#include "core/launcher/launcher.h"
#include "core/platform/services.h"
#include "gui/corner/datafile_watcher.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QMenu;
class QScreen;

namespace varnimo::gui {
class MenuMirror;
}

namespace varnimo::qtdesktop {
class QtIconProvider;
}

namespace varnimo::gui {
class SettingsWindow;
class StartupSettings;
} // namespace varnimo::gui

namespace varnimo::gui {

// The small always-on-top picture in a screen corner.
class CornerWindow : public QWidget, public launcher::LauncherView {
    Q_OBJECT
public:
    // desktopIcons: the provider behind services.icons, for the file-type icons it hands out;
    // none shows only the built-in pictures.
    explicit CornerWindow(platform::Services& services,
                          const qtdesktop::QtIconProvider* desktopIcons = nullptr);
    ~CornerWindow() override;

    // First half of start-up; false when the program must end at once.
    bool start();
    launcher::Launcher& launcher() { return m_launcher; }

    // The plus sign in the screen corner for a quarter second after links were added.
    void showAddedSignal();
    // The capture of the window behind this one into the new links; its end may come later.
    void captureNewLink(platform::Modifiers held);
    // Long operations quieten the keep-on-top timer while they run.
    int slowDownKeepOnTop() override;
    void restoreKeepOnTop(int interval) override;
    void watchDatafile(const std::string& path) override;
    const launcher::CornerTimers& timers() const { return m_timers; }

    // LauncherView
    void createApplicationWindow() override;
    void createSettingsWindow() override;
    void createStartupSettings() override;
    void runSettingsShowHandlerHidden() override;
    void showSettingsWindow(bool restoreStoredBounds) override;
    void destroySettingsWindow() override;
    void destroySplashWindow() override {}
    void popupAtCorner(bool recentSections) override;
    void placeInCorner() override;
    void closeCornerWindow() override;
    void showConfirmationMark() override { showAddedSignal(); }
    std::optional<capture::CapturedLink>
    editCapturedLink(model::LinkKind kind, const capture::CapturedLink& link) override;

    // The normal end: what closing saves is saved once, dialogs still open end as Cancel.
    void shutdown();
    // A request from the command line ("menu", "recent", "settings", "capture", "quit",
    // "import-bookmarks"): done once the start's own work and any open dialog are over. Empty
    // when taken, else why not.
    std::string handleRequest(const std::string& command, const std::string& argument);
    // At process exit without a normal end (the X server went away): saves, touches no window.
    void saveAtExit();
    // On a Wayland session, what holds for the hot key: shown in the options view, and told in
    // the status bar when the settings window is on screen, once for each new note.
    void setHotKeyNote(const std::string& note);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void markSkipTaskbar();
    void setAbove(bool above);
    void keepOnTopTick();
    void screenSaverTick();
    void applyStacking(launcher::CornerTimers::Stacking stacking);
    void mouseAction(launcher::CornerMouseEvent event, Qt::KeyboardModifiers modifiers);
    void watchScreen(QScreen* screen);
    void popupMenu(bool recentSections, const QPoint& at);
    // Runs `work` now or, while the start's work or a dialog's or menu's own loop runs, later;
    // `evenInDialogs` runs it over an open dialog too.
    void whenIdle(const std::function<void()>& work, bool evenInDialogs = false, int delay = 0);
    void importBookmarks(const std::string& path);
    void tellHotKeyNote();
    MenuMirror& menuMirror(bool recentSections);
    QPoint cornerPoint() const;
    // Code below the main event loop is running: a dialog's or a menu's loop.
    static bool insideNestedLoop();

    // The plus sign, and the keep-on-top timer's slowdown while it shows.
    struct AddedSignal {
        explicit AddedSignal(launcher::LauncherView& view);
        launcher::KeepOnTopSlowdown quiet;
        QWidget window;
    };

    platform::Services& m_services;
    const qtdesktop::QtIconProvider* m_desktopIcons;
    launcher::Launcher m_launcher;
    DatafileWatcher m_datafileWatcher;
    // Kept between pop-ups, after the launcher they mirror so they go first.
    std::unique_ptr<MenuMirror> m_launchMenu;
    std::unique_ptr<MenuMirror> m_recentMenu;
    QImage m_picture;
    // The corner the current picture is drawn for (0: as stored).
    std::uint8_t m_pictureCorner = 0;
    launcher::CornerTimers m_timers;
    QTimer m_keepOnTopTimer;
    QTimer m_screenSaverTimer;
    std::unique_ptr<AddedSignal> m_addedSignal;
    QTimer m_addedSignalTimer;
    bool m_above = true;
    QMetaObject::Connection m_screenWatch;
    std::unique_ptr<QWindow> m_applicationWindow;
    QPointer<gui::SettingsWindow> m_settingsWindow;
    std::unique_ptr<gui::StartupSettings> m_startupSettings;
    bool m_shownOnce = false;
    std::string m_hotKeyNote;
    std::string m_hotKeyNoteTold;
    // The second half of the start has run.
    bool m_started = false;
    // What was asked for before it had, in order.
    std::vector<std::function<void()>> m_afterStart;
    // Hot keys pressed during the start, each waiting in m_afterStart once.
    std::set<std::string> m_hotKeysWaiting;
    bool m_closing = false;
    // A menu asked for from the command line waits to be shown.
    bool m_menuRequestWaiting = false;
};

} // namespace varnimo::gui
