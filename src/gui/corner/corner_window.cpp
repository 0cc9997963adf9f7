#include "gui/corner/corner_window.h"

#include "core/launcher/new_link_capture.h"
#include "core/model/link_services.h"
#include "core/pictures/pictures.h"
#include "core/settings/settings_controller.h"
#include "core/storage/options.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/x11/x11_connection.h"
#include "gui/corner/launch_menu_search.h"
#include "gui/corner/menu_mirror.h"
#include "gui/dialogs/qt_dialogs.h"
#include "gui/dialogs/settings_dialogs.h"
#include "gui/settings/settings_window.h"
#include "gui/settings/startup_settings.h"
#include "widgets/dropped_files.h"
#include "widgets/key_modifiers.h"
#include "widgets/qt_geometry.h"
#include "widgets/qt_pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <system_error>
#include <utility>
#include <xcb/xcb.h>

namespace varnimo::gui {

namespace opt = storage::options;

namespace {
// How long the plus sign shows.
constexpr int kAddedSignalMilliseconds = 250;
} // namespace

CornerWindow::AddedSignal::AddedSignal(launcher::LauncherView& view)
    : quiet(view), window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                       Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint) {
}

CornerWindow::CornerWindow(platform::Services& services,
                           const qtdesktop::QtIconProvider* desktopIcons)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_services(services), m_desktopIcons(desktopIcons), m_launcher(services, *this),
      m_datafileWatcher([this] { whenIdle([this] { m_launcher.datafileChangedOnDisk(); }); }),
      m_picture(widgets::builtInCornerPicture()) {
    gui::allowDialogs();
    setWindowTitle(QString::fromLatin1(launcher::Launcher::kCornerTitle));
    setAttribute(Qt::WA_QuitOnClose, true);
    // Files dragged from a file manager onto the picture become new links.
    setAcceptDrops(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 0, 255)); // the transparent colour
    setPalette(pal);
    m_keepOnTopTimer.setInterval(m_timers.keepOnTopInterval());
    m_screenSaverTimer.setInterval(launcher::CornerTimers::kScreenSaverWatchInterval);
    connect(&m_keepOnTopTimer, &QTimer::timeout, this, &CornerWindow::keepOnTopTick);
    connect(&m_screenSaverTimer, &QTimer::timeout, this, &CornerWindow::screenSaverTick);
    m_addedSignalTimer.setSingleShot(true);
    m_addedSignalTimer.setInterval(kAddedSignalMilliseconds);
    connect(&m_addedSignalTimer, &QTimer::timeout, this, [this] { m_addedSignal.reset(); });
    // Qt's own context menu request would come after the right button press handled below.
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
        watchScreen(screen);
        m_launcher.handleDisplayChange();
    });
    watchScreen(QGuiApplication::primaryScreen());
    m_services.hotKeys.setHandler([this](const std::string& name) {
        // Out of the native event filter before a menu runs its own loop.
        QMetaObject::invokeMethod(
            this,
            [this, name] {
                if (m_started) {
                    m_launcher.handleHotKey(name);
                    return;
                }
                // Pressed while the start loads: the menu opens once loading ends, complete,
                // and a key pressed again meanwhile brings no second one.
                if (m_hotKeysWaiting.insert(name).second)
                    m_afterStart.emplace_back([this, name] {
                        m_hotKeysWaiting.erase(name);
                        m_launcher.handleHotKey(name);
                    });
            },
            Qt::QueuedConnection);
    });
}

CornerWindow::~CornerWindow() {
    m_services.hotKeys.setHandler({});
    if (m_settingsWindow)
        delete m_settingsWindow.data();
}

bool CornerWindow::start() {
    if (!m_launcher.startUp())
        return false;
    placeInCorner();
    markSkipTaskbar();
    m_keepOnTopTimer.start(m_timers.keepOnTopInterval());
    return true;
}

void CornerWindow::createApplicationWindow() {
    // Unmapped and unowned: a second instance finds it by its title.
    m_applicationWindow = std::make_unique<QWindow>();
    m_applicationWindow->setTitle(QString::fromLatin1(launcher::Launcher::kApplicationTitle));
    m_applicationWindow->create();
    m_applicationWindow->setTitle(QString::fromLatin1(launcher::Launcher::kApplicationTitle));
}

void CornerWindow::placeInCorner() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect geo = screen != nullptr ? screen->geometry() : QRect(0, 0, 0, 0);
    const std::string path = m_launcher.cornerPicturePath();
    if (!path.empty()) {
        // A file that is not a picture Qt can read leaves the current picture in place.
        const QImage loaded(QString::fromLocal8Bit(path.c_str()));
        if (!loaded.isNull()) {
            m_picture = widgets::toImage(pictures::fitPicture(widgets::toBitmap(loaded)));
            m_pictureCorner = 0;
        }
    }
    const storage::IniFile& ini = m_launcher.ini();
    const launcher::CornerKeys keys{
        opt::read(ini, opt::kScreenLeftTop), opt::read(ini, opt::kScreenLeftBottom),
        opt::read(ini, opt::kScreenRightBottom), opt::read(ini, opt::kScreenRightTop)};
    // Mirror from the corner the picture is really drawn for, even when a picture file could
    // not be read after the caller reset the corner code.
    const launcher::CornerPlacement place =
        launcher::cornerPlacement(keys, m_pictureCorner, {geo.width(), geo.height()},
                                  {x(), y(), m_picture.width(), m_picture.height()});
    m_picture = m_picture.mirrored(place.mirrorLeftRight, place.mirrorTopBottom);
    if (place.code != 0)
        m_pictureCorner = place.code;
    m_launcher.setCornerCode(place.code);
    setFixedSize(m_picture.size());
    move(widgets::toQPoint(place.at));
    // The window's shape is the picture's non-fuchsia pixels; all fuchsia keeps the rectangle.
    QRegion shape;
    for (const platform::Rect& r :
         pictures::regionFromBitmap(widgets::toBitmap(m_picture), pictures::kFuchsia))
        shape += widgets::toQRect(r);
    if (shape.isEmpty())
        clearMask();
    else
        setMask(shape);
    update();
}

void CornerWindow::watchScreen(QScreen* screen) {
    disconnect(m_screenWatch);
    if (screen == nullptr)
        return;
    m_screenWatch = connect(screen, &QScreen::geometryChanged, this,
                            [this] { m_launcher.handleDisplayChange(); });
}

void CornerWindow::keepOnTopTick() {
    applyStacking(
        m_timers.keepOnTopTick([this] { return m_services.desktop.screenSaverRunning(); }));
    if (!m_timers.keepOnTopRunning()) {
        m_keepOnTopTimer.stop();
        m_screenSaverTimer.start();
    }
}

void CornerWindow::screenSaverTick() {
    applyStacking(
        m_timers.screenSaverTick([this] { return m_services.desktop.screenSaverRunning(); }));
    if (m_timers.keepOnTopRunning()) {
        m_screenSaverTimer.stop();
        m_keepOnTopTimer.start(m_timers.keepOnTopInterval());
    }
}

void CornerWindow::applyStacking(launcher::CornerTimers::Stacking stacking) {
    if (!isVisible())
        return;
    const bool above = stacking == launcher::CornerTimers::Stacking::Topmost;
    if (above != m_above)
        setAbove(above);
    // Back on top of the other always-on-top windows, without taking the focus.
    if (above)
        raise();
}

int CornerWindow::slowDownKeepOnTop() {
    const int old = m_timers.quieten();
    m_keepOnTopTimer.setInterval(m_timers.keepOnTopInterval());
    return old;
}

void CornerWindow::restoreKeepOnTop(int interval) {
    m_timers.restore(interval);
    m_keepOnTopTimer.setInterval(m_timers.keepOnTopInterval());
}

void CornerWindow::markSkipTaskbar() {
    xcb_connection_t* c = x11::connection();
    if (c == nullptr)
        return;
    const xcb_window_t w = static_cast<xcb_window_t>(winId());
    const xcb_atom_t state = x11::atom("_NET_WM_STATE");
    const xcb_atom_t atoms[] = {x11::atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                x11::atom("_NET_WM_STATE_SKIP_PAGER"),
                                x11::atom("_NET_WM_STATE_ABOVE")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, state, XCB_ATOM_ATOM, 32, 3, atoms);
    xcb_flush(c);
}

void CornerWindow::setAbove(bool above) {
    m_above = above;
    xcb_connection_t* c = x11::connection();
    if (c == nullptr)
        return;
    // Ask the window manager, as a flag change would recreate the window.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(winId());
    message.type = x11::atom("_NET_WM_STATE");
    message.data.data32[0] = above ? 1 : 0; // add or remove
    message.data.data32[1] = x11::atom("_NET_WM_STATE_ABOVE");
    message.data.data32[3] = 1; // from a normal application
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

void CornerWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_timers.windowActivated();
        m_keepOnTopTimer.setInterval(m_timers.keepOnTopInterval());
    }
}

void CornerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The second half of start-up runs once the window is up, from the event loop.
    QTimer::singleShot(0, this, [this] {
        m_launcher.loadOnShow();
        m_started = true;
        for (const std::function<void()>& work : std::exchange(m_afterStart, {}))
            work();
    });
    // The file-type icons load once the program is up, before the user is likely to open a
    // section.
    QTimer::singleShot(1000, this, [this] {
        if (m_desktopIcons != nullptr)
            m_desktopIcons->warmUp();
        // Then the launch menu's submenus, so that even a first opening only shows one.
        if (!m_closing)
            menuMirror(false).prepareInBackground();
    });
}

void CornerWindow::closeEvent(QCloseEvent* event) {
    if (!m_closing && insideNestedLoop()) {
        // Closing from inside a dialog's or a menu's own event loop would destroy the dialog
        // under it: end them as Cancel first and close once they have returned.
        gui::cancelOpenDialogs();
        event->ignore();
        QTimer::singleShot(10, this, &QWidget::close);
        return;
    }
    shutdown();
    event->accept();
    // The program ends when the corner window closes.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool CornerWindow::insideNestedLoop() {
    return QThread::currentThread()->loopLevel() > 1;
}

void CornerWindow::shutdown() {
    if (m_closing)
        return;
    m_closing = true;
    gui::cancelOpenDialogs();
    m_launcher.prepareToClose();
    m_launcher.releaseOnExit();
}

void CornerWindow::saveAtExit() {
    // The X connection is gone (or the process ends without closing): no window may be
    // touched any more, but what closing saves is still saved.
    if (m_closing)
        return;
    m_closing = true;
    m_launcher.saveOnClose();
    if (m_settingsWindow)
        m_settingsWindow->storeOnClose();
}

void CornerWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void CornerWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        mouseAction(launcher::CornerMouseEvent::RightDown, event->modifiers());
    else if (event->button() == Qt::MiddleButton)
        mouseAction(launcher::CornerMouseEvent::MiddleDown, event->modifiers());
}

void CornerWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        mouseAction(launcher::CornerMouseEvent::LeftClick, event->modifiers());
}

void CornerWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        mouseAction(launcher::CornerMouseEvent::DoubleClick, event->modifiers());
}

void CornerWindow::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

void CornerWindow::dragEnterEvent(QDragEnterEvent* event) {
    widgets::acceptFileDrag(*event);
}

void CornerWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = widgets::takeDroppedFiles(*event);
    if (paths.empty())
        return;
    // After the drag has ended: a message box inside the drop would hold the file manager's drag.
    QTimer::singleShot(0, this, [this, paths] { m_launcher.dropFiles(paths); });
}

void CornerWindow::captureNewLink(platform::Modifiers held) {
    launcher::NewLinkCapture(m_launcher)
        .run(held, [window = QPointer<CornerWindow>(this)](bool added) {
            if (added && window)
                window->showAddedSignal();
        });
}

void CornerWindow::mouseAction(launcher::CornerMouseEvent event, Qt::KeyboardModifiers modifiers) {
    using Action = launcher::CornerMouseAction;
    switch (launcher::cornerMouseActionFor(event, m_launcher.mouseButtonMode(),
                                           modifiers.testFlag(Qt::ControlModifier))) {
    case Action::LaunchMenuAtCursor:
        popupMenu(false, QCursor::pos());
        break;
    case Action::RecentAtCorner:
        popupAtCorner(true);
        break;
    case Action::Capture:
        captureNewLink(widgets::modifiersOf(modifiers));
        break;
    case Action::Nothing:
        break;
    }
}

std::optional<capture::CapturedLink>
CornerWindow::editCapturedLink(model::LinkKind kind, const capture::CapturedLink& link) {
    const auto answer = runAddLinkDialog(kind, link.title, link.url);
    if (!answer)
        return std::nullopt;
    return capture::CapturedLink{answer->name, answer->link};
}

void CornerWindow::showAddedSignal() {
    const platform::Point at =
        launcher::addedSignalPoint(m_launcher.cornerCode(), {x(), y(), width(), height()});
    // A second signal within the quarter second shows the first one longer.
    if (!m_addedSignal)
        m_addedSignal = std::make_unique<AddedSignal>(*this);
    QWidget& signal = m_addedSignal->window;
    signal.setAttribute(Qt::WA_ShowWithoutActivating);
    signal.setObjectName(QStringLiteral("addedSignal"));
    QPixmap plus(20, 20);
    plus.fill(QApplication::palette().color(QPalette::Window));
    {
        QPainter p(&plus);
        p.setPen(QPen(QColor(0, 0, 255), 4));
        p.drawLine(10, 4, 10, 16);
        p.drawLine(4, 10, 16, 10);
        p.setPen(QPen(QColor(0, 0, 128), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, 19, 19);
    }
    QPalette pal = signal.palette();
    pal.setBrush(QPalette::Window, plus);
    signal.setPalette(pal);
    signal.setAutoFillBackground(true);
    signal.setGeometry(at.x, at.y, 20, 20);
    signal.show();
    m_addedSignalTimer.start();
}

QPoint CornerWindow::cornerPoint() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect geo = screen != nullptr ? screen->geometry() : QRect();
    return widgets::toQPoint(
        launcher::cornerPoint(m_launcher.cornerCode(), {geo.width(), geo.height()}));
}

void CornerWindow::popupAtCorner(bool recentSections) {
    if (!isActiveWindow()) {
        raise();
        activateWindow();
    }
    popupMenu(recentSections, cornerPoint());
}

MenuMirror& CornerWindow::menuMirror(bool recentSections) {
    using Root = launcher::Launcher::MenuRoot;
    std::unique_ptr<MenuMirror>& mirror = recentSections ? m_recentMenu : m_launchMenu;
    if (!mirror) {
        const qtdesktop::QtIconProvider* icons = m_desktopIcons;
        mirror = std::make_unique<MenuMirror>(
            m_launcher, recentSections ? Root::Recent : Root::Launch, icons, !recentSections);
        // Typing in the launch menu's top level searches every link; the menu owns it.
        if (!recentSections)
            new LaunchMenuSearch(mirror->menu(), m_launcher, icons);
    }
    return *mirror;
}

void CornerWindow::popupMenu(bool recentSections, const QPoint& at) {
    MenuMirror& mirror = menuMirror(recentSections);
    QMenu& menu = mirror.menu();
    if (menu.isVisible())
        return; // already open: the key press reached us past the menu's grab
    menu.exec(at);
    // What the run or a Save changed is built while the user is away from the menu.
    if (!m_closing)
        mirror.prepareInBackground();
}

void CornerWindow::closeCornerWindow() {
    close();
}

void CornerWindow::createSettingsWindow() {
    m_settingsWindow = new gui::SettingsWindow(m_launcher, m_desktopIcons);
    if (!m_hotKeyNote.empty())
        m_settingsWindow->controller().optionsCommands().setHotKeyNote(m_hotKeyNote, false);
}

void CornerWindow::createStartupSettings() {
    m_startupSettings = std::make_unique<gui::StartupSettings>(m_launcher);
}

void CornerWindow::runSettingsShowHandlerHidden() {
    if (m_startupSettings)
        m_startupSettings->runShowHandler();
    else if (m_settingsWindow)
        m_settingsWindow->runShowHandlerHidden();
}

std::string CornerWindow::handleRequest(const std::string& command, const std::string& argument) {
    if (command == "menu" || command == "recent") {
        // A menu or dialog is open already: the key that asked was meant for it.
        // So is a second request while the first still waits for the start: one menu comes.
        if ((m_started && insideNestedLoop()) || m_menuRequestWaiting)
            return {};
        const bool recent = command == "recent";
        const bool atCorner = argument == "corner";
        m_menuRequestWaiting = true;
        whenIdle([this, recent, atCorner] {
            m_menuRequestWaiting = false;
            // Asked from a key binding, the menu comes where the user looks: at the pointer.
            if (atCorner) {
                popupAtCorner(recent);
                return;
            }
            raise();
            activateWindow();
            popupMenu(recent, QCursor::pos());
        });
    } else if (command == "settings") {
        whenIdle([this] { m_launcher.openSettings(); });
    } else if (command == "capture") {
        whenIdle([this] {
            // As the double click on the picture does: the corner window on top, so the window
            // the user was in is the one behind it once the window manager has restacked.
            raise();
            QTimer::singleShot(200, this, [this] {
                // A request brings no event: the keys held now decide, as they did always.
                captureNewLink(widgets::modifiersOf(QGuiApplication::queryKeyboardModifiers()));
            });
        });
    } else if (command == "quit") {
        // Open dialogs end as Cancel first, as at a logout.
        whenIdle([this] { close(); }, true);
    } else if (command == "import-bookmarks") {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(argument, ec))
            return "no such file: " + argument;
        whenIdle([this, argument] { importBookmarks(argument); });
    } else {
        return "unknown request: " + command;
    }
    return {};
}

void CornerWindow::whenIdle(const std::function<void()>& work, bool evenInDialogs, int delay) {
    // Never inside the caller: a request's answer must not wait for a menu or dialog it opens.
    // While busy it looks again now and then, not in a loop that would keep a core awake.
    constexpr int kLookAgainMilliseconds = 100;
    QTimer::singleShot(delay, this, [this, work, evenInDialogs] {
        if (m_closing)
            return;
        if (!m_started) {
            // A menu asked for during the start comes the moment the start is over.
            m_afterStart.emplace_back(
                [this, work, evenInDialogs] { whenIdle(work, evenInDialogs); });
            return;
        }
        if (!evenInDialogs && insideNestedLoop())
            whenIdle(work, evenInDialogs, kLookAgainMilliseconds);
        else
            work();
    });
}

void CornerWindow::importBookmarks(const std::string& path) {
    m_launcher.openSettings();
    if (m_settingsWindow)
        m_settingsWindow->controller().importBookmarkFile(path);
}

void CornerWindow::showSettingsWindow(bool restoreStoredBounds) {
    if (m_settingsWindow)
        m_settingsWindow->bringOnScreen(restoreStoredBounds);
    tellHotKeyNote();
}

void CornerWindow::setHotKeyNote(const std::string& note) {
    m_hotKeyNote = note;
    if (m_settingsWindow)
        m_settingsWindow->controller().optionsCommands().setHotKeyNote(note, false);
    tellHotKeyNote();
}

void CornerWindow::tellHotKeyNote() {
    if (!m_settingsWindow || !m_settingsWindow->onScreen() || m_hotKeyNote.empty() ||
        m_hotKeyNote == m_hotKeyNoteTold)
        return;
    m_settingsWindow->controller().optionsCommands().setHotKeyNote(m_hotKeyNote, true);
    m_hotKeyNoteTold = m_hotKeyNote;
}

void CornerWindow::watchDatafile(const std::string& path) {
    m_datafileWatcher.watch(path);
}

void CornerWindow::destroySettingsWindow() {
    if (m_startupSettings) {
        m_startupSettings.reset();
        return;
    }
    if (m_settingsWindow)
        m_settingsWindow->closeAndDestroy();
}

} // namespace varnimo::gui
