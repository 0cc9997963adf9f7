// The start-up baseline: the least a Qt program of Varnimo's shape does before it is usable. A
// 12x12 frameless always-on-top window, and a QMenu of 45 submenus with 50 actions each built
// once the window is shown. It ends by itself under the same rule as the program's
// VARNIMO_QUIT_WHEN_READY hook: the window is exposed and the menu is built.

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    // The program picks xcb the same way.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);

    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setFixedSize(12, 12);
    window.move(0, 0);

    std::unique_ptr<QMenu> menu;
    window.show();
    QTimer::singleShot(0, &window, [&menu] {
        menu = std::make_unique<QMenu>();
        for (int i = 0; i < 45; ++i) {
            QMenu* sub = menu->addMenu(QStringLiteral("Section %1").arg(i));
            for (int j = 0; j < 50; ++j)
                sub->addAction(QStringLiteral("Quarterly report number %1-%2").arg(i).arg(j));
        }
    });

    QTimer readyPoll;
    readyPoll.setInterval(1);
    QObject::connect(&readyPoll, &QTimer::timeout, [&] {
        const QWindow* handle = window.windowHandle();
        if (handle != nullptr && handle->isExposed() && menu && menu->actions().size() == 45) {
            std::puts("ready");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    readyPoll.start();
    return app.exec();
}
