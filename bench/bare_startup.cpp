// The start-up baseline: the least a Qt program of Varnimo's shape does before its menu is on
// screen. A 12x12 frameless always-on-top window, and once it is shown the launch menu's shape:
// "GO..." with 45 submenus of 50 actions each, a divider, "Setting" and "Exit", popped up at
// the pointer as the program's launch menu is when it is started with --menu. It stays until
// it is ended (startup_run ends it once the menu is painted).

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <memory>

int main(int argc, char* argv[]) {
    // The program picks xcb the same way.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setFixedSize(12, 12);
    window.move(0, 0);

    std::unique_ptr<QMenu> menu;
    window.show();
    QTimer::singleShot(0, &window, [&menu] {
        menu = std::make_unique<QMenu>();
        QMenu* go = menu->addMenu(QStringLiteral("GO..."));
        for (int i = 0; i < 45; ++i) {
            QMenu* sub = go->addMenu(QStringLiteral("Section %1").arg(i));
            for (int j = 0; j < 50; ++j)
                sub->addAction(QStringLiteral("Quarterly report number %1-%2").arg(i).arg(j));
        }
        menu->addSeparator();
        menu->addAction(QStringLiteral("Setting"));
        menu->addAction(QStringLiteral("Exit"));
        menu->popup(QCursor::pos());
    });
    return app.exec();
}
