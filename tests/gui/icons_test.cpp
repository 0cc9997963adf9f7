/*
 * Follows icons from the way they are asked for to the picture shown: a built-in number, a theme
 * name, a file on disk or a position in the launcher's image list. The theme name is process-wide
 * state that is set up once before the first test, and the test that changes it puts it back at
 * its end. Tests of the file search build small themes, desktop entries and sample files in
 * temporary folders, so their results follow from files written here. In the image list an entry
 * is either a built-in picture or refers by id to an icon held by the provider, and iconForIndex
 * brings the two together.
 */
#include "core/launcher/icon_cache.h"
#include "desktop/qt/icon_lookup.h"
#include "desktop/qt/qt_icon_provider.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace varnimo;

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, ahead of all the tests. The theme set here is what the later lookups by name use.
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
        // Valid numbers run from 0 to kBuiltInImages - 1; the first number past either end gives a
        // null icon.
        QVERIFY(qtdesktop::builtInIcon(-1).isNull());
        QVERIFY(qtdesktop::builtInIcon(launcher::kBuiltInImages).isNull());
    }

    // The pictures with a fixed use come from the theme this program depends on.
    void fixedImagesComeFromTheTheme() {
        if (!QFile::exists(QStringLiteral("/usr/share/icons/Adwaita/index.theme")))
            QSKIP("adwaita-icon-theme is not installed");
        // These numbers must have a name in the theme. The others are left out, so for them this
        // test does not demand one.
        for (int i : {0, 1, 2, 3, 4, 5, 6, 18, 38, 48, 49, 50, 51, 52, 53, 55})
            QVERIFY2(!qtdesktop::builtInIconThemeName(i).isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(qtdesktop::builtInIconThemeName(4), QStringLiteral("folder"));
        QCOMPARE(qtdesktop::builtInIconThemeName(38), QStringLiteral("go-next"));
    }

    // Excluded sections show their type picture grey and faint.
    void excludedSectionImagesAreDimmed() {
        // Images 7 to 10 are the faint versions of 3 to 6, hence i - 4: 7 is compared with 3 and
        // 10 with 6.
        for (int i = 7; i <= 10; ++i) {
            // The pixel ratio is fixed at 1.0, so the image has 16 by 16 real pixels on a
            // high-resolution screen too; the loops below rely on that.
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
                    // A fully transparent image would pass the grey and alpha checks, so at least
                    // one pixel has to show.
                    visible += qAlpha(p) > 0;
                }
            QVERIFY2(visible > 0, qPrintable(QString::number(i)));
        }
    }

    void drawnPicturesWhenTheThemeHasNone() {
        // The theme name applies to the whole process, so it is kept here and put back at the end
        // for the tests that follow.
        const QString theme = QIcon::themeName();
        QIcon::setThemeName(QStringLiteral("varnimo-no-such-theme"));
        for (int i = 0; i < launcher::kBuiltInImages; ++i) {
            const QPixmap pixmap = qtdesktop::builtInIcon(i).pixmap(QSize(16, 16), 1.0);
            // Not being null is not enough, as a pixmap can exist and still be entirely
            // transparent; hasInk looks at its pixels.
            QVERIFY2(!pixmap.isNull() && hasInk(pixmap.toImage()), qPrintable(QString::number(i)));
        }
        QVERIFY(qtdesktop::builtInIconThemeName(4).isEmpty());
        QIcon::setThemeName(theme);
        // The name is found again once the theme is back, so an empty answer given under the other
        // theme must not be remembered.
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
        // Equal cache keys mean that both QIcon objects share the same data; two separately loaded
        // icons with the same look would differ.
        QCOMPARE(provider.icon(*moreIcon).cacheKey(), provider.icon(*textIcon).cacheKey());
        QVERIFY(provider.icon(-1).isNull());
        // The id after the last one given out is unknown to the provider and gives a null icon,
        // just as a negative one does.
        QVERIFY(provider.icon(*moreIcon + 1).isNull());

        launcher::ImageList list = launcher::ImageList::withBuiltIns();
        // Two numberings meet here: textIcon is the provider's id, while add returns the position
        // in the image list. iconForIndex takes the position and follows it to the id.
        const int desktop = list.add(launcher::ImageEntry::desktop(*textIcon));
        const int empty = list.add(launcher::ImageEntry::placeholder());
        QCOMPARE(qtdesktop::iconForIndex(list, desktop, provider).cacheKey(),
                 provider.icon(*textIcon).cacheKey());
        QCOMPARE(qtdesktop::iconForIndex(list, 4, provider).cacheKey(),
                 qtdesktop::builtInIcon(4).cacheKey());
        // Nothing is drawn for negative positions, for a placeholder entry, or for count(), the
        // first position past the end.
        for (int none : {-1, -2, empty, list.count()})
            QVERIFY2(qtdesktop::iconForIndex(list, none, provider).isNull(),
                     qPrintable(QString::number(none)));
    }

    // A theme's files are found by size, then in the themes it inherits; a theme that names
    // itself among its parents does not loop.
    void themeFilesFollowTheSizeAndTheInheritedThemes() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Creates the folders on the way first, since opening a QFile for writing does not create
        // them.
        const auto write = [&dir](const QString& name, const QByteArray& bytes) {
            QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path()));
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        const auto picture = [&dir](const QString& name, int size) {
            QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path()));
            QImage image(size, size, QImage::Format_ARGB32);
            image.fill(0xff00ff00);
            QVERIFY(image.save(dir.filePath(name)));
        };
        // The 48 folder is listed ahead of the 16 one, so a search that took the first folder
        // holding the name would find the wrong "both".
        write(QStringLiteral("mine/index.theme"),
              "[Icon Theme]\nName=Mine\nInherits=mine,parent\n"
              "Directories=48x48/apps,16x16/apps,16x16@2/apps,scalable/apps\n"
              "[48x48/apps]\nSize=48\nType=Fixed\n[16x16/apps]\nSize=16\nType=Fixed\n"
              "[16x16@2/apps]\nSize=16\nScale=2\nType=Fixed\n"
              "[scalable/apps]\nSize=64\nMinSize=24\nMaxSize=512\nType=Scalable\n");
        write(QStringLiteral("parent/index.theme"),
              "[Icon Theme]\nName=Parent\nDirectories=16x16/apps\n[16x16/apps]\nSize=16\n");
        picture(QStringLiteral("mine/48x48/apps/both.png"), 48);
        picture(QStringLiteral("mine/16x16/apps/both.png"), 16);
        picture(QStringLiteral("mine/48x48/apps/big.png"), 48);
        // The scalable folder covers sizes 24 to 512, so 16 is outside it, yet the picture is
        // still found because the theme has no closer one.
        picture(QStringLiteral("mine/scalable/apps/wide.png"), 64);
        // This folder is for size 16 at scale 2. Its picture is not used for a plain 16, so
        // "doubled" is expected to give nothing.
        picture(QStringLiteral("mine/16x16@2/apps/doubled.png"), 32);
        picture(QStringLiteral("parent/16x16/apps/inherited.png"), 16);
        picture(QStringLiteral("parent/16x16/apps/big.png"), 16);

        const qtdesktop::IconThemeFiles theme({QStringLiteral("mine"), {dir.path()}});
        struct Case {
            const char* name;
            const char* found; // relative to the folder; empty for none
        };
        const Case cases[] = {
            {"both", "mine/16x16/apps/both.png"},
            // The theme's own picture of another size wins over a parent's of the right one.
            {"big", "mine/48x48/apps/big.png"},
            {"wide", "mine/scalable/apps/wide.png"},
            {"inherited", "parent/16x16/apps/inherited.png"},
            {"doubled", ""},
            {"missing", ""},
            {"../mine/16x16/apps/both", ""},
        };
        for (const Case& c : cases) {
            const QString expected =
                *c.found ? dir.filePath(QString::fromLatin1(c.found)) : QString();
            QCOMPARE(theme.find(QString::fromLatin1(c.name), 16), expected);
        }
        // The file found is 48 pixels wide, so image() must scale it down to the size asked for.
        const QImage scaled = theme.image(theme.find(QStringLiteral("big"), 16), 16);
        QCOMPARE(scaled.size(), QSize(16, 16));
        // A file that exists but holds no picture gives a null image.
        QVERIFY(theme.image(dir.filePath(QStringLiteral("mine/index.theme")), 16).isNull());
    }

    // A desktop entry shows its own Icon, named or given by its path; one whose Icon is no
    // plain picture file shows its type's icon.
    void desktopEntriesShowTheirOwnIcon() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage blue(16, 16, QImage::Format_ARGB32);
        blue.fill(0xff0000ff);
        const QString picture = dir.filePath(QStringLiteral("blue.png"));
        QVERIFY(blue.save(picture));
        const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
        // Opening a named pipe for reading blocks until something writes to it. If the lookup
        // opened this one as a picture, the test would hang.
        QVERIFY(::mkfifo(pipe.toLocal8Bit().constData(), 0600) == 0);
        const qtdesktop::IconThemeFiles theme(qtdesktop::currentIconTheme());
        const QMimeDatabase types;
        // An ordinary source file serves as the control: if the theme had no icon for it, the
        // cases below could not fall back to a type's icon either.
        const qtdesktop::FileIcon plain =
            qtdesktop::lookUpFileIcon(QFINDTESTDATA("icons_test.cpp"), theme, types);
        QVERIFY(plain.found());
        struct Case {
            const char* name;
            QByteArray icon;
            QRgb middle; // 0: the type's own picture
        };
        const Case cases[] = {
            {"path.desktop", picture.toUtf8(), 0xff0000ff},
            {"named.desktop", "text-x-generic", 0},
            {"pipe.desktop", pipe.toUtf8(), 0},
            {"missing.desktop", dir.filePath(QStringLiteral("none.png")).toUtf8(), 0},
        };
        for (const Case& c : cases) {
            const QString entry = dir.filePath(QString::fromLatin1(c.name));
            QFile file(entry);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Desktop Entry]\nType=Application\nIcon=" + c.icon + "\n");
            // Closing writes out the buffered text; until then the lookup could read an empty
            // entry.
            file.close();
            const qtdesktop::FileIcon found = qtdesktop::lookUpFileIcon(entry, theme, types);
            QVERIFY2(found.found(), c.name);
            QCOMPARE(found.small.size(), QSize(16, 16));
            if (c.middle != 0)
                QCOMPARE(found.small.pixel(8, 8), c.middle);
            else
                QVERIFY2(found.source != picture, c.name);
        }
        // The loop only rules out the blue picture for a named icon. This shows that the name was
        // really looked up in the theme and not replaced by the type's icon.
        QCOMPARE(
            qtdesktop::lookUpFileIcon(dir.filePath(QStringLiteral("named.desktop")), theme, types)
                .source,
            theme.find(QStringLiteral("text-x-generic"), 16));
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
        // Entries 57 to 97, 41 in all, must refer to desktop icons, and each must lead to a
        // picture that can be shown.
        for (int i = 57; i < 98; ++i) {
            QCOMPARE(imageList.at(i)->source, launcher::ImageEntry::Source::Desktop);
            QVERIFY2(!qtdesktop::iconForIndex(imageList, i, provider).pixmap(16, 16).isNull(),
                     qPrintable(QString::number(i)));
        }
        // txt and pdf are different types with different pictures.
        QVERIFY(imageList.at(57)->id != imageList.at(66)->id);
    }

private:
    // True as soon as one pixel is not fully transparent; colour does not matter. An image without
    // pixels gives false.
    static bool hasInk(const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
        return false;
    }
};

// Creates the application object before the tests run; QPixmap and QIcon cannot be used without
// one.
QTEST_MAIN(IconsTest)
#include "icons_test.moc"
