#include "core/launcher/icon_cache.h"
#include "desktop/qt/qt_icon_provider.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace varnimo;

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qtdesktop::ensureIconTheme(); }

    void themeIsAdwaitaWithoutADesktopTheme() {
        QCOMPARE(QIcon::themeName(), QStringLiteral("Adwaita"));
        QVERIFY(QIcon::themeSearchPaths().contains(QStringLiteral("/usr/share/icons")));
    }

    void everyBuiltInHasAPicture() {
        for (int i = 0; i < launcher::kBuiltInImages; ++i) {
            const QIcon icon = qtdesktop::builtInIcon(i);
            QVERIFY2(!icon.isNull(), qPrintable(QString::number(i)));
            QVERIFY2(!icon.pixmap(16, 16).isNull(), qPrintable(QString::number(i)));
        }
        QVERIFY(qtdesktop::builtInIcon(-1).isNull());
        QVERIFY(qtdesktop::builtInIcon(launcher::kBuiltInImages).isNull());
    }

    // The pictures with a fixed use come from the theme this program depends on.
    void fixedImagesComeFromTheTheme() {
        if (!QFile::exists(QStringLiteral("/usr/share/icons/Adwaita/index.theme")))
            QSKIP("adwaita-icon-theme is not installed");
        for (int i : {0, 1, 2, 3, 4, 5, 6, 18, 38, 48, 49, 50, 51, 52, 53, 55})
            QVERIFY2(!qtdesktop::builtInIconThemeName(i).isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(qtdesktop::builtInIconThemeName(4), QStringLiteral("folder"));
        QCOMPARE(qtdesktop::builtInIconThemeName(38), QStringLiteral("go-next"));
    }

    // Excluded sections show their type picture grey and faint.
    void excludedSectionImagesAreDimmed() {
        for (int i = 7; i <= 10; ++i) {
            const QImage normal =
                qtdesktop::builtInIcon(i - 4).pixmap(QSize(16, 16), 1.0).toImage();
            const QImage dimmed = qtdesktop::builtInIcon(i).pixmap(QSize(16, 16), 1.0).toImage();
            QCOMPARE(dimmed.size(), QSize(16, 16));
            QVERIFY(dimmed != normal);
            int visible = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const QRgb p = dimmed.pixel(x, y);
                    QVERIFY(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
                    QVERIFY(qAlpha(p) <= 128);
                    visible += qAlpha(p) > 0;
                }
            QVERIFY2(visible > 0, qPrintable(QString::number(i)));
        }
    }

    void drawnPicturesWhenTheThemeHasNone() {
        const QString theme = QIcon::themeName();
        QIcon::setThemeName(QStringLiteral("varnimo-no-such-theme"));
        for (int i = 0; i < launcher::kBuiltInImages; ++i) {
            const QPixmap pixmap = qtdesktop::builtInIcon(i).pixmap(QSize(16, 16), 1.0);
            QVERIFY2(!pixmap.isNull() && hasInk(pixmap.toImage()), qPrintable(QString::number(i)));
        }
        QVERIFY(qtdesktop::builtInIconThemeName(4).isEmpty());
        QIcon::setThemeName(theme);
        QCOMPARE(qtdesktop::builtInIconThemeName(4), QStringLiteral("folder"));
    }

    void providerGivesTextFilesAndFoldersTheirIcons() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString text = dir.filePath(QStringLiteral("notes.txt"));
        const QString more = dir.filePath(QStringLiteral("more.txt"));
        for (const QString& name : {text, more}) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("plain words\n");
        }
        const QString folder = dir.filePath(QStringLiteral("sub"));
        QVERIFY(QDir().mkdir(folder));

        qtdesktop::QtIconProvider provider;
        const auto textIcon = provider.associatedIcon(text.toStdString());
        const auto folderIcon = provider.associatedIcon(folder.toStdString());
        QVERIFY(textIcon && folderIcon);
        QVERIFY(*textIcon != *folderIcon);
        QVERIFY(!provider.icon(*textIcon).pixmap(16, 16).isNull());
        QVERIFY(!provider.icon(*folderIcon).pixmap(16, 16).isNull());
        // Files of one type share one icon.
        const auto moreIcon = provider.associatedIcon(more.toStdString());
        QVERIFY(moreIcon);
        QCOMPARE(provider.icon(*moreIcon).cacheKey(), provider.icon(*textIcon).cacheKey());
        QVERIFY(provider.icon(-1).isNull());
        QVERIFY(provider.icon(*moreIcon + 1).isNull());

        launcher::ImageList list = launcher::ImageList::withBuiltIns();
        const int desktop = list.add(launcher::ImageEntry::desktop(*textIcon));
        const int empty = list.add(launcher::ImageEntry::placeholder());
        QCOMPARE(qtdesktop::iconForIndex(list, desktop, provider).cacheKey(),
                 provider.icon(*textIcon).cacheKey());
        QCOMPARE(qtdesktop::iconForIndex(list, 4, provider).cacheKey(),
                 qtdesktop::builtInIcon(4).cacheKey());
        for (int none : {-1, -2, empty, list.count()})
            QVERIFY2(qtdesktop::iconForIndex(list, none, provider).isNull(),
                     qPrintable(QString::number(none)));
    }

    // The empty sample files of the cache get a picture for every cached extension.
    void cacheBuildsWithTheDesktopIcons() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        qtdesktop::QtIconProvider provider;
        launcher::ImageList imageList;
        const launcher::IconCache cache(dir.path().toStdString());
        QCOMPARE(launcher::buildIconCache(cache, imageList, provider),
                 launcher::IconCache::Result::Ok);
        QCOMPARE(imageList.count(), 98);
        for (int i = 57; i < 98; ++i) {
            QCOMPARE(imageList.at(i)->source, launcher::ImageEntry::Source::Desktop);
            QVERIFY2(!qtdesktop::iconForIndex(imageList, i, provider).pixmap(16, 16).isNull(),
                     qPrintable(QString::number(i)));
        }
        // txt and pdf are different types with different pictures.
        QVERIFY(imageList.at(57)->id != imageList.at(66)->id);
    }

private:
    static bool hasInk(const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
        return false;
    }
};

QTEST_MAIN(IconsTest)
#include "icons_test.moc"
