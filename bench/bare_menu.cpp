// The menu baseline: the least a Qt program does to pop up a launch menu of Varnimo's shape on a
// global hot key. The QMenu tree is built once, before the key is grabbed, and kept between
// shows: "GO..." with the four type groups holding 45 sections of 50 links in turn (the
// maximal datafile), then Setting and Exit, each entry with its Adwaita theme icon. Ctrl+Tab,
// grabbed on the root window, pops it up at the top-left corner.

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

constexpr std::uint16_t kRelevantModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

class HotKeyFilter : public QAbstractNativeEventFilter {
public:
    HotKeyFilter(xcb_keycode_t tab, QMenu& menu) : m_tab(tab), m_menu(menu) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        if (press->detail != m_tab || (press->state & kRelevantModifiers) != XCB_MOD_MASK_CONTROL)
            return false;
        // Out of the event filter before the menu grabs the keyboard, as the program does.
        QMetaObject::invokeMethod(
            &m_menu, [this] { m_menu.popup(QPoint(0, 0)); }, Qt::QueuedConnection);
        return true;
    }

private:
    xcb_keycode_t m_tab;
    QMenu& m_menu;
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // The theme the program falls back to when the desktop names none.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }

    QWidget corner(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    corner.setFixedSize(12, 12);
    corner.move(0, 0);

    const std::array<QString, 4> groups = {QStringLiteral("Files"), QStringLiteral("Folder"),
                                           QStringLiteral("Websites"), QStringLiteral("E-Mail")};
    const std::array<QIcon, 4> typeIcons = {QIcon::fromTheme(QStringLiteral("text-x-generic")),
                                            QIcon::fromTheme(QStringLiteral("folder")),
                                            QIcon::fromTheme(QStringLiteral("web-browser")),
                                            QIcon::fromTheme(QStringLiteral("mail-unread"))};
    QMenu menu;
    QMenu* go = menu.addMenu(QIcon::fromTheme(QStringLiteral("go-next")), QStringLiteral("GO..."));
    for (int g = 0; g < 4; ++g) {
        QMenu* group = go->addMenu(typeIcons[g], groups[g]);
        for (int i = g; i < 45; i += 4) {
            QMenu* section = group->addMenu(typeIcons[g], QStringLiteral("Section %1").arg(i));
            for (int j = 0; j < 50; ++j)
                section->addAction(typeIcons[g],
                                   QStringLiteral("Quarterly report number %1-%2").arg(i).arg(j));
        }
    }
    menu.addSeparator();
    menu.addAction(QIcon::fromTheme(QStringLiteral("preferences-system")),
                   QStringLiteral("Setting"));
    menu.addAction(QIcon::fromTheme(QStringLiteral("application-exit")), QStringLiteral("Exit"));

    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) {
        std::fputs("bare_menu: needs an X11 display\n", stderr);
        return 1;
    }
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 0xff09 /* Tab */);
    const xcb_keycode_t tab = codes != nullptr ? codes[0] : 0;
    std::free(codes);
    xcb_key_symbols_free(symbols);
    if (tab == 0) {
        std::fputs("bare_menu: no key for Tab\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Whatever the lock keys: none, CapsLock, NumLock (Mod2 on a usual server), both.
    const std::array<std::uint16_t, 4> locks = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
    for (std::uint16_t lock : locks) {
        xcb_generic_error_t* error = xcb_request_check(
            c, xcb_grab_key_checked(c, 1, root,
                                    static_cast<std::uint16_t>(XCB_MOD_MASK_CONTROL | lock), tab,
                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error != nullptr) {
            std::fputs("bare_menu: Ctrl+Tab is taken by another program\n", stderr);
            std::free(error);
            return 1;
        }
    }
    HotKeyFilter filter(tab, menu);
    app.installNativeEventFilter(&filter);
    corner.show();
    return app.exec();
}
