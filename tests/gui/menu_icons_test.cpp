// The launch menu's pictures of files: looked up as jobs, shown when they arrive.

#include "core/launcher/launch_menu_builder.h"
#include "desktop/qt/qt_icon_provider.h"
#include "gui/corner/corner_window.h"
#include "gui/corner/launch_menu_search.h"
#include "gui/corner/menu_mirror.h"
#include "support/fake_services.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace varnimo;

namespace {

constexpr QRgb kRed = 0xffff0000;

QMenu* submenuOf(QMenu& menu, const QString& title) {
    for (QAction* action : menu.actions())
        if (action->menu() != nullptr && action->text() == title)
            return action->menu();
    return nullptr;
}

QAction* actionOf(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

QRgb middleOf(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16), 1.0).toImage().pixel(8, 8);
}

// The fakes, with a real icon provider on jobs the test lets run, and a section holding a
// desktop entry whose picture is plain red.
struct Scene {
    Scene() {
        fake.jobs.hold = true;
        const std::filesystem::path folder = fake.folder.path();
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(kRed);
        const QString picture = QString::fromStdString((folder / "red.png").string());
        red.save(picture);
        entry = (folder / "tool.desktop").string();
        QFile file(QString::fromStdString(entry));
        if (file.open(QIODevice::WriteOnly))
            file.write("[Desktop Entry]\nType=Application\nName=Tool\nIcon=" + picture.toUtf8() +
                       "\nExec=true\n");
        corner = std::make_unique<gui::CornerWindow>(services, &icons);
    }
    launcher::Launcher& launcher() { return corner->launcher(); }
    void build() {
        model::SectionList sections;
        sections.sections.push_back(
            {"Tools", model::SectionType::Files, true, {{"Tool", entry, true}}});
        launcher::LaunchMenuSettings settings;
        settings.notSorted = true;
        launcher::buildLaunchMenu(launcher().launchMenu(), sections, settings,
                                  launcher().bestLinks());
    }
    // Opens GO... and the section as the user would; the section's menu.
    QMenu* openSection(gui::MenuMirror& mirror) {
        QMenu* go = submenuOf(mirror.menu(), QStringLiteral("GO..."));
        if (go == nullptr)
            return nullptr;
        emit go->aboutToShow();
        QMenu* section = submenuOf(*go, QStringLiteral("Tools"));
        if (section != nullptr)
            emit section->aboutToShow();
        return section;
    }

    fakes::FakeServices fake;
    qtdesktop::QtIconProvider icons{&fake.jobs};
    platform::Services services{
        fake.folder.path(), fake.shell,   fake.windows, fake.windowContents, fake.browserHistory,
        fake.accessibility, fake.hotKeys, fake.beeper,  fake.clipboard,      fake.clock,
        fake.desktop,       fake.dialogs, icons,        fake.system,         fake.jobs};
    std::string entry;
    std::unique_ptr<gui::CornerWindow> corner;
};

} // namespace

class MenuIconsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qtdesktop::ensureIconTheme(); }

    // The menu opens with the kind's picture while the disk is asked about the targets; the
    // file's own picture replaces it when its look-up ends, and a later build of the menu
    // finds it kept.
    void aFilesPictureArrivesAfterTheMenuOpened() {
        Scene scene;
        QVERIFY(scene.corner->start());
        scene.fake.jobs.runHeld(); // what the start looked up
        scene.build();
        gui::MenuMirror mirror(scene.launcher(), launcher::Launcher::MenuRoot::Launch,
                               &scene.icons);
        const int before = scene.fake.jobs.count;
        QMenu* section = scene.openSection(mirror);
        QVERIFY(section != nullptr);
        QPointer<QAction> tool = actionOf(*section, QStringLiteral("Tool"));
        QVERIFY(tool != nullptr);
        QCOMPARE(tool->icon().cacheKey(), qtdesktop::builtInIcon(launcher::kImageNone).cacheKey());
        QCOMPARE(scene.fake.jobs.count, before + 1);

        // The disk's answer starts the picture's look-up; both end here.
        QSignalSpy arrived(&scene.icons, &qtdesktop::QtIconProvider::iconsArrived);
        scene.fake.jobs.runHeld();
        QCOMPARE(scene.fake.jobs.count, before + 2);
        QCOMPARE(arrived.count(), 1);
        QVERIFY(!tool.isNull()); // set in place, the menu not built again
        QCOMPARE(middleOf(tool->icon()), kRed);

        // Opened again: nothing to ask.
        QCOMPARE(scene.openSection(mirror), section);
        QCOMPARE(scene.fake.jobs.count, before + 2);

        // A Save builds the menu anew: the disk is asked again, the picture comes from what
        // was kept.
        scene.build();
        section = scene.openSection(mirror);
        QVERIFY(section != nullptr);
        scene.fake.jobs.runHeld();
        QCOMPARE(scene.fake.jobs.count, before + 3);
        QCOMPARE(scene.icons.pending(), std::size_t{0});
        tool = actionOf(*section, QStringLiteral("Tool"));
        QVERIFY(tool != nullptr);
        QCOMPARE(middleOf(tool->icon()), kRed);
    }

    // The entries that asked are gone when the disk answers: the answer is dropped, and the
    // entries built since get theirs from their own job.
    void anEntryGoneBeforeItsPictureArrives() {
        Scene scene;
        QVERIFY(scene.corner->start());
        scene.fake.jobs.runHeld();
        scene.build();
        gui::MenuMirror mirror(scene.launcher(), launcher::Launcher::MenuRoot::Launch,
                               &scene.icons);
        QMenu* section = scene.openSection(mirror);
        QVERIFY(section != nullptr);
        const QPointer<QAction> first = actionOf(*section, QStringLiteral("Tool"));
        QVERIFY(first != nullptr);
        const std::size_t images = scene.launcher().imageList().count();

        scene.build();
        section = scene.openSection(mirror);
        QVERIFY(section != nullptr);
        QVERIFY(first.isNull());
        QAction* second = actionOf(*section, QStringLiteral("Tool"));
        QVERIFY(second != nullptr);

        scene.fake.jobs.runHeld();
        QCOMPARE(middleOf(second->icon()), kRed);
        // One file icon added, by the job of the entries still there.
        QCOMPARE(scene.launcher().imageList().count(), static_cast<int>(images) + 1);
    }

    // Typing in the menu finds the entry: its row shows the page until the picture arrives,
    // also when the rows were shown anew meanwhile.
    void aSearchRowGetsItsPictureWhenItArrives() {
        Scene scene;
        QVERIFY(scene.corner->start());
        scene.fake.jobs.runHeld();
        scene.build();
        gui::MenuMirror mirror(scene.launcher(), launcher::Launcher::MenuRoot::Launch,
                               &scene.icons);
        auto* search = new gui::LaunchMenuSearch(mirror.menu(), scene.launcher(), &scene.icons);
        mirror.menu().popup(QPoint(10, 10));
        QTRY_VERIFY(mirror.menu().isVisible());
        QTest::keyClicks(&mirror.menu(), QStringLiteral("to"));
        QListWidget* rows = search->results();
        QVERIFY(rows != nullptr);
        QCOMPARE(rows->count(), 1);
        QCOMPARE(rows->item(0)->icon().cacheKey(),
                 qtdesktop::builtInIcon(launcher::kImageNone).cacheKey());
        QTest::keyClicks(search->field(), QStringLiteral("o"));
        QCOMPARE(rows->count(), 1);
        scene.fake.jobs.runHeld();
        QCOMPARE(middleOf(rows->item(0)->icon()), kRed);
        mirror.menu().hide();
    }

    // A provider gone before its look-up ends drops the end; a theme changed meanwhile asks
    // again with the new theme.
    void lookUpsEndedLateAreDropped() {
        fakes::InlineJobs jobs;
        jobs.hold = true;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString text = dir.filePath(QStringLiteral("notes.txt"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("words\n");
        file.close();
        {
            auto gone = std::make_unique<qtdesktop::QtIconProvider>(&jobs);
            const std::optional<int> id = gone->associatedIcon(text.toStdString());
            QVERIFY(id);
            QVERIFY(!gone->iconIfReady(*id).has_value());
            gone.reset();
            jobs.runHeld();
        }

        qtdesktop::QtIconProvider icons(&jobs);
        QSignalSpy arrived(&icons, &qtdesktop::QtIconProvider::iconsArrived);
        const std::optional<int> id = icons.associatedIcon(text.toStdString());
        QVERIFY(id);
        QVERIFY(!icons.iconIfReady(*id).has_value());
        const QString theme = QIcon::themeName();
        QIcon::setThemeName(QStringLiteral("varnimo-no-such-theme"));
        jobs.runHeld();
        QCOMPARE(arrived.count(), 0);
        const int before = jobs.count;
        QVERIFY(!icons.iconIfReady(*id).has_value());
        QCOMPARE(jobs.count, before + 1);
        jobs.runHeld();
        QCOMPARE(arrived.count(), 1);
        // No theme has a picture for it: the built-in page stands in.
        QCOMPARE(icons.iconIfReady(*id)->cacheKey(),
                 qtdesktop::builtInIcon(launcher::kImageNone).cacheKey());
        QIcon::setThemeName(theme);
    }
};

QTEST_MAIN(MenuIconsTest)
#include "menu_icons_test.moc"
