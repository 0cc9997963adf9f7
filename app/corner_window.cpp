/*
 * Shows a small picture in a corner of the primary screen and turns clicks on it and hot keys into
 * the launcher's popup menus. The window owns the launcher and is also the view the launcher calls
 * back for menus, placement and the settings window. start() comes first: it runs FormCreate and
 * then places the window, and the first show event posts FormShow to finish start-up. Closing runs
 * the launcher's shutdown steps once and queues the end of the program.
 */
#include "app/corner_window.h"

#include "app/qt_menu.h"
#include "menu/corner_position.h"
#include "platform/x11/x11_connection.h"
#include "settings_window/settings_controller.h"
#include "settings_window/settings_window.h"
#include "store/options.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <xcb/xcb.h>

namespace varnimo::app {

namespace opt = store::options;

namespace {
// Serves as the picture's fill, the window background and the color key of the mask, so all three
// must keep the same value.
const QRgb kFuchsia = qRgb(255, 0, 255);
const QRgb kGray = qRgb(128, 128, 128);
const QRgb kWhite = qRgb(255, 255, 255);
} // namespace

// Draws an L-shaped bevel pointing to the top left: row 0 and column 0 are white, row 1 and column
// 1 gray, and both white strokes end in gray, at (11, 0) and (0, 11). Size_Position cuts away the
// fuchsia rest and mirrors the picture for other corners.
QImage BuiltInPicture() {
    QImage img(12, 12, QImage::Format_RGB32);
    img.fill(kFuchsia);
    for (int x = 0; x < 11; ++x)
        img.setPixel(x, 0, kWhite);
    img.setPixel(11, 0, kGray);
    img.setPixel(0, 1, kWhite);
    for (int x = 1; x < 12; ++x)
        img.setPixel(x, 1, kGray);
    for (int y = 2; y <= 10; ++y) {
        img.setPixel(0, y, kWhite);
        img.setPixel(1, y, kGray);
    }
    img.setPixel(0, 11, kGray);
    img.setPixel(1, 11, kGray);
    return img;
}

// The launcher receives *this before m_picture and the members after it exist, so its constructor
// must not call back into the view.
CornerWindow::CornerWindow(common::Services& services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_services(services), m_launcher(services, *this), m_picture(BuiltInPicture()) {
    setWindowTitle(QString::fromLatin1(menu::Launcher::CornerTitle));
    setAttribute(Qt::WA_QuitOnClose, true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(kFuchsia));
    setPalette(pal);
    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, [this] {
        if (!isVisible())
            return;
        // Stay above other always-on-top windows without taking the focus.
        raise();
    });
    m_services.hotKeys.setHandler([this](int id) {
        // Out of the native event filter before a menu runs its own loop.
        QMetaObject::invokeMethod(
            this, [this, id] { m_launcher.HandleHotKey(id); }, Qt::QueuedConnection);
    });
}

CornerWindow::~CornerWindow() {
    // The services are only referenced here and the stored handler captures this, so it is dropped
    // before the window goes.
    m_services.hotKeys.setHandler({});
    // The settings window was built on m_launcher, so it is deleted while that member still
    // exists. The QPointer is null if the window has already gone.
    if (m_settingsWindow)
        delete m_settingsWindow.data();
}

bool CornerWindow::start() {
    if (!m_launcher.FormCreate())
        return false;
    // Comes after a successful FormCreate because it reads the launcher's settings and corner
    // code.
    Size_Position();
    markSkipTaskbar();
    m_timer1.start();
    return true;
}

void CornerWindow::createApplicationWindow() {
    // Unmapped and unowned: a second instance finds it by its title.
    m_applicationWindow = std::make_unique<QWindow>();
    m_applicationWindow->setTitle(QString::fromLatin1(menu::Launcher::ApplicationTitle));
    // Makes the native window without mapping it, so the title can be found although nothing
    // appears on screen.
    m_applicationWindow->create();
    m_applicationWindow->setTitle(QString::fromLatin1(menu::Launcher::ApplicationTitle));
}

void CornerWindow::Size_Position() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect geo = screen != nullptr ? screen->geometry() : QRect(0, 0, 0, 0);
    const store::IniFile& ini = m_launcher.ini();
    const menu::CornerKeys keys{opt::Read(ini, opt::ScreenLeftTop),
                                opt::Read(ini, opt::ScreenLeftBottom),
                                opt::Read(ini, opt::ScreenRightBottom),
                                opt::Read(ini, opt::ScreenRightTop)};
    // The mirror flags are applied to the picture as the last call left it, so the picture and the
    // stored corner code must change together.
    const menu::CornerPlacement place =
        menu::FX_FY_Position(keys, m_launcher.cornerCode(), geo.width(), geo.height(),
                             m_picture.width(), m_picture.height(), x(), y());
    // The picture's corner points into the screen corner.
    m_picture = m_picture.mirrored(place.mirrorLeftRight, place.mirrorTopBottom);
    m_launcher.setCornerCode(place.code);
    const QSize size = m_picture.size();
    const int x = place.x;
    const int y = place.y;
    setFixedSize(size);
    move(x, y);
    // The window's shape is the picture's non-fuchsia pixels; all fuchsia keeps the rectangle.
    QImage mask = m_picture.createMaskFromColor(kFuchsia, Qt::MaskInColor);
    QBitmap bitmap = QBitmap::fromImage(mask);
    if (QRegion(bitmap).isEmpty())
        clearMask();
    else
        setMask(bitmap);
}

// Writes the window manager hints straight into the property, which the EWMH convention allows
// only before the window is mapped, so this must run before the first show. winId() creates the
// native window if needed. Replace mode drops earlier states, which is why ABOVE is listed again.
void CornerWindow::markSkipTaskbar() {
    xcb_connection_t* c = platform::x11::Connection();
    if (c == nullptr)
        return;
    const xcb_window_t w = static_cast<xcb_window_t>(winId());
    const xcb_atom_t state = platform::x11::Atom("_NET_WM_STATE");
    const xcb_atom_t atoms[] = {platform::x11::Atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                platform::x11::Atom("_NET_WM_STATE_SKIP_PAGER"),
                                platform::x11::Atom("_NET_WM_STATE_ABOVE")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, state, XCB_ATOM_ATOM, 32, 3, atoms);
    xcb_flush(c);
}

void CornerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Hiding and showing the window again must not repeat the launcher's start-up.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The second half of start-up runs once the window is up, from the event loop.
    QTimer::singleShot(0, this, [this] { m_launcher.FormShow(); });
}

void CornerWindow::closeEvent(QCloseEvent* event) {
    // The flag is set before the launcher is called, so a nested or second close skips the
    // shutdown steps.
    if (!m_closing) {
        m_closing = true;
        m_launcher.FormCloseQuery();
        m_launcher.FormDestroy();
    }
    event->accept();
    // The program ends when the corner window closes.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void CornerWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void CornerWindow::mousePressEvent(QMouseEvent* event) {
    // Together with the release handler, mode 0 opens the launch menu with the left button only, 1
    // with the right only, and 2 with either. The middle button ignores the mode and opens the
    // recent sections.
    const int mode = m_launcher.mouseButtonMode();
    if (event->button() == Qt::RightButton && mode >= 1)
        popupMenu(false, QCursor::pos());
    else if (event->button() == Qt::MiddleButton)
        popupAtCorner(true);
}

void CornerWindow::mouseReleaseEvent(QMouseEvent* event) {
    const int mode = m_launcher.mouseButtonMode();
    if (event->button() == Qt::LeftButton && mode != 1 &&
        !event->modifiers().testFlag(Qt::ControlModifier))
        popupMenu(false, QCursor::pos());
}

QPoint CornerWindow::CornerPoint() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect geo = screen != nullptr ? screen->geometry() : QRect();
    const menu::Point p = menu::CornerPoint(m_launcher.cornerCode(), geo.width(), geo.height());
    return {p.x, p.y};
}

void CornerWindow::popupAtCorner(bool recentSections) {
    if (!isActiveWindow()) {
        raise();
        activateWindow();
    }
    popupMenu(recentSections, CornerPoint());
}

void CornerWindow::popupMenu(bool recentSections, const QPoint& at) {
    using Root = menu::Launcher::MenuRoot;
    // If the icon service is of another type the cast gives null, and the menu is built without
    // icons.
    const auto* icons = dynamic_cast<const QtIconProvider*>(&m_services.icons);
    std::unique_ptr<QMenu> menu =
        recentSections
            ? BuildQMenu(m_launcher.LastMenu().items(), m_launcher, Root::Recent, icons)
            : BuildQMenu(m_launcher.pm().items(), m_launcher, Root::Launch, icons);
    // Blocks in its own event loop until the menu closes, and the menu is destroyed on return.
    // Chosen commands are posted with copies of what they need, so they can run after that.
    menu->exec(at);
}

void CornerWindow::closeCornerWindow() { close(); }

void CornerWindow::createSettingsWindow() {
    // Overwriting the pointer does not delete an earlier window, so that one must be destroyed
    // first. The methods below do nothing once the window is gone.
    m_settingsWindow = new settings_window::SettingsWindow(m_launcher);
}

void CornerWindow::runSettingsShowHandlerHidden() {
    if (m_settingsWindow)
        m_settingsWindow->runShowHandlerHidden();
}

void CornerWindow::showSettingsWindow(bool restoreStoredBounds) {
    if (m_settingsWindow)
        m_settingsWindow->bringOnScreen(restoreStoredBounds);
}

void CornerWindow::destroySettingsWindow() {
    if (m_settingsWindow)
        m_settingsWindow->closeAndDestroy();
}

} // namespace varnimo::app
