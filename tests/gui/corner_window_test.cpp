#include "app/corner_window.h"
#include "app/qt_menu.h"
#include "platform/fake/fake_services.h"

#include <QMenu>
#include <QtTest>

using namespace varnimo;

class CornerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void builtInPictureMatchesItsTable();
    void launchMenuRendersTheFixedItems();
    void startsOffscreenWithTheFakes();
};

void CornerWindowTest::builtInPictureMatchesItsTable() {
    const QImage img = app::BuiltInPicture();
    QCOMPARE(img.size(), QSize(12, 12));
    const char* rows[12] = {"WWWWWWWWWWWG", "WGGGGGGGGGGG", "WGTTTTTTTTTT", "WGTTTTTTTTTT",
                            "WGTTTTTTTTTT", "WGTTTTTTTTTT", "WGTTTTTTTTTT", "WGTTTTTTTTTT",
                            "WGTTTTTTTTTT", "WGTTTTTTTTTT", "WGTTTTTTTTTT", "GGTTTTTTTTTT"};
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const QRgb expected = rows[y][x] == 'W'   ? qRgb(255, 255, 255)
                                  : rows[y][x] == 'G' ? qRgb(128, 128, 128)
                                                      : qRgb(255, 0, 255);
            QCOMPARE(img.pixel(x, y) & 0xFFFFFF, expected & 0xFFFFFF);
        }
    }
}

void CornerWindowTest::launchMenuRendersTheFixedItems() {
    platform::fake::FakeServices fake;
    app::CornerWindow corner(fake.services);
    QVERIFY(corner.start());
    auto menu = app::BuildQMenu(corner.launcher().pm().items(), corner.launcher(),
                                menu::Launcher::MenuRoot::Launch);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions[0]->text(), QStringLiteral("GO..."));
    QVERIFY(actions[0]->menu() != nullptr);
    QVERIFY(!actions[0]->isEnabled()); // no sections yet
    QVERIFY(actions[1]->isSeparator());
    QCOMPARE(actions[2]->text(), QStringLiteral("Setting"));
    QCOMPARE(actions[3]->text(), QStringLiteral("Exit"));
}

void CornerWindowTest::startsOffscreenWithTheFakes() {
    platform::fake::FakeServices fake;
    app::CornerWindow corner(fake.services);
    QVERIFY(corner.start());
    QCOMPARE(corner.windowTitle(), QStringLiteral("Varnimo, Ver. 1.4.6, HTML/Data"));
    QCOMPARE(corner.size(), QSize(12, 12));
    QCOMPARE(corner.pos(), QPoint(0, 0));
    // The shape leaves out the transparent fuchsia pixels.
    QVERIFY(corner.mask().contains(QPoint(0, 0)));
    QVERIFY(!corner.mask().contains(QPoint(6, 6)));
    QVERIFY(fake.hotKeys.registered.count(2) == 1);
}

QTEST_MAIN(CornerWindowTest)
#include "corner_window_test.moc"
