#include "common/qt_pictures.h"

#include <QtTest>

using namespace varnimo;

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void stripFramesAreSixteenSquare();
    void bannerIsOneFrame();
    void frameOutsideTheStripIsNull();
    void replaceTurnsOneColourOnly();
};

void DialogsTest::stripFramesAreSixteenSquare() {
    for (int frame = 1; frame <= 10; ++frame) {
        const QImage image = common::LoadBitmapFrame("UNIVERSAL1", 10, frame);
        QCOMPARE(image.size(), QSize(16, 16));
        QCOMPARE(image.format(), QImage::Format_RGB32);
    }
    // Frames are cut at their own place: neighbours differ.
    QVERIFY(common::LoadBitmapFrame("UNIVERSAL1", 10, 3) !=
            common::LoadBitmapFrame("UNIVERSAL1", 10, 4));
    // Two frames of a strip cut in halves are five pictures wide.
    QCOMPARE(common::LoadBitmapFrame("UNIVERSAL1", 2, 2).size(), QSize(80, 16));
    const QImage whole = common::LoadBitmapFrame("UNIVERSAL1", 1, 1);
    QCOMPARE(whole.copy(32, 0, 16, 16), common::LoadBitmapFrame("UNIVERSAL1", 10, 3));
}

void DialogsTest::bannerIsOneFrame() {
    const QImage banner = common::LoadBitmapFrame("MAIN1", 1, 1);
    QCOMPARE(banner.size(), QSize(16, 93));
    // Black writing on white, nothing else.
    int black = 0;
    for (int y = 0; y < banner.height(); ++y)
        for (int x = 0; x < banner.width(); ++x) {
            const QRgb p = banner.pixel(x, y) & 0xFFFFFF;
            QVERIFY(p == 0x000000 || p == 0xFFFFFF);
            black += p == 0 ? 1 : 0;
        }
    QVERIFY(black > 100);
}

void DialogsTest::frameOutsideTheStripIsNull() {
    QVERIFY(common::LoadBitmapFrame("NOSUCH", 1, 1).isNull());
    QVERIFY(common::LoadBitmapFrame(nullptr, 1, 1).isNull());
    QVERIFY(common::LoadBitmapFrame("UNIVERSAL1", 10, 0).isNull());
    QVERIFY(common::LoadBitmapFrame("UNIVERSAL1", 10, 11).isNull());
    QVERIFY(common::LoadBitmapFrame("UNIVERSAL1", 0, 1).isNull());
    QVERIFY(common::LoadBitmapFrame("MAIN1", 17, 1).isNull()); // narrower than a pixel
}

void DialogsTest::replaceTurnsOneColourOnly() {
    const QImage plain = common::LoadBitmapFrame("UNIVERSAL1", 10, 2);
    const QImage green =
        common::LoadBitmapFrame("UNIVERSAL1", 10, 2, true, qRgb(255, 0, 0), qRgb(0, 128, 0));
    QCOMPARE(green.format(), QImage::Format_RGB32);
    int replaced = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb before = plain.pixel(x, y) & 0xFFFFFF;
            const QRgb after = green.pixel(x, y) & 0xFFFFFF;
            if (before == 0xFF0000) {
                QCOMPARE(after, QRgb(0x008000));
                ++replaced;
            } else {
                QCOMPARE(after, before);
            }
        }
    QVERIFY(replaced > 0);
    // The banner's black turns into the menu margin colour, its white stays.
    const QImage banner = common::LoadBitmapFrame("MAIN1", 1, 1, true, qRgb(0, 0, 0),
                                                  qRgb(164, 148, 144));
    QCOMPARE(banner.pixel(0, 0) & 0xFFFFFF, QRgb(0xFFFFFF));
    bool sawMargin = false;
    for (int y = 0; y < 93; ++y)
        for (int x = 0; x < 16; ++x) {
            QVERIFY((banner.pixel(x, y) & 0xFFFFFF) != 0);
            sawMargin = sawMargin || (banner.pixel(x, y) & 0xFFFFFF) == 0xA49490;
        }
    QVERIFY(sawMargin);
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
