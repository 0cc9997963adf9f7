#include "core/format/datafile_writer.h"
#include "core/launcher/executed_actions.h"
#include "core/launcher/launch_menu_builder.h"
#include "gui/corner/corner_window.h"
#include "gui/corner/menu_mirror.h"
#include "gui/settings/options_page.h"
#include "gui/settings/settings_window.h"
#include "support/fake_services.h"
#include "widgets/qt_pictures.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QUrl>
#include <QtTest>

using namespace varnimo;

class CornerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void builtInPictureMatchesItsTable();
    void launchMenuRendersTheFixedItems();
    void startsOffscreenWithTheFakes();
    void addedSignalShowsInTheScreenCornerForAQuarterSecond();
    void unreadablePictureFileKeepsTheCurrentPicture();
    void launchMenuPaintsItsMargin();
    void menuShowDelayReachesTheSubmenus();
    void keptMenuIsBuiltAgainOnlyWhereTheDataChanged();
    void droppedFilesBecomeNewLinks();
    void droppedPathsKeepTheirBytesAcrossARestart();
    void hotKeyNoteShowsBesideTheOptionsAndOnceInTheStatusBar();
    void requestsMadeDuringTheStartRunAsItEnds();
    void hotKeyPressedDuringTheStartOpensTheMenuOnceLoaded();
};

void CornerWindowTest::builtInPictureMatchesItsTable() {
    const QImage img = widgets::builtInCornerPicture();
    QCOMPARE(img.size(), QSize(12, 12));
    // One letter stands for one pixel: W white, G grey, anything else fuchsia. The white and grey
    // form an angle along the top and left edges.
    const char* rows[12] = {"WWWWWWWWWWWG", "WGGGGGGGGGGG", "WGTTTTTTTTTT", "WGTTTTTTTTTT",
                            "WGTTTTTTTTTT", "WGTTTTTTTTTT", "WGTTTTTTTTTT", "WGTTTTTTTTTT",
                            "WGTTTTTTTTTT", "WGTTTTTTTTTT", "WGTTTTTTTTTT", "GGTTTTTTTTTT"};
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const QRgb expected = rows[y][x] == 'W'   ? qRgb(255, 255, 255)
                                  : rows[y][x] == 'G' ? qRgb(128, 128, 128)
                                                      : qRgb(255, 0, 255);
            // The mask drops the alpha byte, so just the three colour bytes are compared.
            QCOMPARE(img.pixel(x, y) & 0xFFFFFF, expected & 0xFFFFFF);
        }
    }
}

void CornerWindowTest::launchMenuRendersTheFixedItems() {
    fakes::FakeServices fake;
    gui::CornerWindow corner(fake.services);
    QVERIFY(corner.start());
    // The mirror shows the launcher's own menu data, which start() has filled with the fixed
    // items. The count is checked first because the lines after it index into the list.
    gui::MenuMirror mirror(corner.launcher(), launcher::Launcher::MenuRoot::Launch);
    const QList<QAction*> actions = mirror.menu().actions();
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions[0]->text(), QStringLiteral("GO..."));
    QVERIFY(actions[0]->menu() != nullptr);
    QVERIFY(!actions[0]->isEnabled()); // no sections yet
    QVERIFY(actions[1]->isSeparator());
    QCOMPARE(actions[2]->text(), QStringLiteral("Setting"));
    QCOMPARE(actions[3]->text(), QStringLiteral("Exit"));
}

void CornerWindowTest::startsOffscreenWithTheFakes() {
    fakes::FakeServices fake;
    gui::CornerWindow corner(fake.services);
    QVERIFY(corner.start());
    QCOMPARE(corner.windowTitle(), QStringLiteral("Varnimo, Ver. 1.4.6, HTML/Data"));
    QCOMPARE(corner.size(), QSize(12, 12));
    QCOMPARE(corner.pos(), QPoint(0, 0));
    // The shape leaves out the transparent fuchsia pixels.
    QVERIFY(corner.mask().contains(QPoint(0, 0)));
    QVERIFY(!corner.mask().contains(QPoint(6, 6)));
    QVERIFY(fake.hotKeys.registered.count(launcher::Launcher::kRecentShortcut) == 1);
}

namespace {
// Replaces the whole Setting.ini in the fake's folder. Call it before the CornerWindow is made, so
// that start() finds the settings. The file is flushed and closed when ini goes out of scope.
void writeIni(fakes::FakeServices& fake, const QByteArray& text) {
    QFile ini(QString::fromStdString((fake.folder.path() / "Setting.ini").string()));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(text);
}
} // namespace

void CornerWindowTest::addedSignalShowsInTheScreenCornerForAQuarterSecond() {
    fakes::FakeServices fake;
    writeIni(fake, "[position]\r\nscreen__lt=0\r\nscreen__rb=1\r\n");
    gui::CornerWindow corner(fake.services);
    QVERIFY(corner.start());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto shownSignal = []() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("addedSignal") && w->isVisible())
                return w;
        return nullptr;
    };
    QElapsedTimer shown;
    shown.start();
    corner.showAddedSignal();
    // The signal shows while the window goes on taking events.
    QWidget* seen = shownSignal();
    QVERIFY(seen != nullptr);
    QCOMPARE(seen->geometry(), QRect(screen.width() - 20, screen.height() - 20, 20, 20));
    QCOMPARE(corner.timers().keepOnTopInterval(), 60000);
    QTRY_VERIFY(shownSignal() == nullptr);
    QVERIFY(shown.elapsed() >= 250); // a quarter second
    QCOMPARE(corner.timers().keepOnTopInterval(), 1000);
}

void CornerWindowTest::unreadablePictureFileKeepsTheCurrentPicture() {
    fakes::FakeServices fake;
    const QString bad = QString::fromStdString((fake.folder.path() / "broken.bmp").string());
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closed before the window starts, so that the text is on disk when the picture is loaded.
    file.close();
    writeIni(fake, "[Image]\r\nPath=" + bad.toLocal8Bit() +
                       "\r\n[position]\r\nscreen__lt=0\r\nscreen__rt=1\r\n");
    gui::CornerWindow corner(fake.services);
    QVERIFY(corner.start());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(corner.size(), QSize(12, 12));
    // The built-in picture is 12 wide, so at the right top corner the window starts 12 pixels from
    // the right edge.
    QCOMPARE(corner.pos(), QPoint(screen.width() - 12, 0));
    // The built-in mark is mirrored for the right top corner: white along the top edge ending
    // at the screen's right edge.
    QVERIFY(corner.mask().contains(QPoint(11, 5)));
    // Row 5 of the unturned picture is solid at column 0 and transparent at column 11. Mirrored,
    // it is the other way round, and a second turn would swap the two again.
    QVERIFY(!corner.mask().contains(QPoint(0, 5)));
    // Options saved again with the same broken file: the picture must not turn twice.
    corner.launcher().optionsSaved();
    QVERIFY(corner.mask().contains(QPoint(11, 5)));
    QVERIFY(!corner.mask().contains(QPoint(0, 5)));
}

void CornerWindowTest::launchMenuPaintsItsMargin() {
    fakes::FakeServices fake;
    gui::CornerWindow corner(fake.services);
    QVERIFY(corner.start());
    gui::MenuMirror mirror(corner.launcher(), launcher::Launcher::MenuRoot::Launch, nullptr, true);
    QMenu* menu = &mirror.menu();
    // The menu is never shown, so it has to be given its size before it can be grabbed.
    menu->adjustSize();
    const QImage shot = menu->grab().toImage();
    // Three samples from one row halfway down: column 5 lies in the margin, column 19 is its grey
    // edge and column 20 is already the white of the menu.
    QCOMPARE(shot.pixel(5, shot.height() / 2) & 0xFFFFFF, QRgb(0xA49490));
    QCOMPARE(shot.pixel(19, shot.height() / 2) & 0xFFFFFF, QRgb(0x808080));
    QCOMPARE(shot.pixel(20, shot.height() / 2) & 0xFFFFFF, QRgb(0xFFFFFF));
    // The entries start right of the margin.
    QVERIFY(menu->actionGeometry(menu->actions()[0]).left() >= 21);
}

void CornerWindowTest::menuShowDelayReachesTheSubmenus() {
    // Read before the delay is applied, as the value to compare with afterwards.
    const int frame = QApplication::style()->pixelMetric(QStyle::PM_MenuPanelWidth);
    gui::applyMenuShowDelay(777);
    QMenu menu;
    QCOMPARE(menu.style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay, nullptr, &menu), 777);
    // Everything else stays the desktop's style.
    QCOMPARE(QApplication::style()->pixelMetric(QStyle::PM_MenuPanelWidth), frame);
    // Zero is a delay like any other and not a sign for the default. The menu made earlier must
    // pick up the new value too.
    gui::applyMenuShowDelay(0);
    QCOMPARE(menu.style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay, nullptr, &menu), 0);
}

namespace {
// Finds a submenu by the exact text of its action, so an "&" in a name has to be given doubled.
// Null if there is none.
QMenu* submenuOf(QMenu& menu, const QString& title) {
    for (QAction* a : menu.actions())
        if (a->menu() != nullptr && a->text() == title)
            return a->menu();
    return nullptr;
}
// The first action with exactly this text, or null. The text is compared as Qt holds it, mnemonics
// included.
QAction* actionOf(QMenu& menu, const QString& text) {
    for (QAction* a : menu.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}
} // namespace

void CornerWindowTest::keptMenuIsBuiltAgainOnlyWhereTheDataChanged() {
    fakes::FakeServices fake;
    gui::CornerWindow corner(fake.services);
    QVERIFY(corner.start());
    launcher::Launcher& launcher = corner.launcher();
    model::SectionList sections;
    sections.sections.push_back(
        {"Notes & ideas",
         model::SectionType::Websites,
         true,
         {{"Alpha", "http://a.example", true}, {"Beta", "http://b.example", true}}});
    launcher::LaunchMenuSettings settings;
    settings.notSorted = true; // the sections straight under GO...
    launcher::buildLaunchMenu(launcher.launchMenu(), sections, settings, launcher.bestLinks());

    gui::MenuMirror mirror(launcher, launcher::Launcher::MenuRoot::Launch);
    QMenu& top = mirror.menu();
    QMenu* go = submenuOf(top, QStringLiteral("GO..."));
    QVERIFY(go != nullptr);
    emit go->aboutToShow();
    // A name's "&" is a character: no mnemonic, shown once.
    QMenu* section = submenuOf(*go, QStringLiteral("Notes && ideas"));
    QVERIFY(section != nullptr);
    QVERIFY(QKeySequence::mnemonic(section->menuAction()->text()).isEmpty());
    emit section->aboutToShow();
    QCOMPARE(section->actions().size(), 2);
    const std::size_t built = mirror.builds();
    QCOMPARE(built, std::size_t{3});

    // Shown again unchanged: the same menus, nothing built.
    QCOMPARE(&mirror.menu(), &top);
    emit go->aboutToShow();
    emit section->aboutToShow();
    QCOMPARE(mirror.builds(), built);
    QCOMPARE(submenuOf(*go, QStringLiteral("Notes && ideas")), section);

    // A run adds an executed action on top: only the top level is built again; the section
    // keeps its menu, and its entries still run their own links although GO... moved down.
    launcher::addExecutedAction(launcher.launchMenu(), launcher.launchMenu().go().items[0].items[1],
                                5, 30);
    QMenu& again = mirror.menu();
    QCOMPARE(&again, &top);
    QCOMPARE(mirror.builds(), built + 1);
    QCOMPARE(again.actions()[0]->text(), QStringLiteral("Beta"));
    QCOMPARE(submenuOf(again, QStringLiteral("GO...")), go);
    emit go->aboutToShow();
    emit section->aboutToShow();
    QCOMPARE(mirror.builds(), built + 1);
    fake.shell.calls.clear();
    actionOf(*section, QStringLiteral("Alpha"))->trigger();
    QTRY_COMPARE(fake.shell.calls.size(), std::size_t{1});
    QCOMPARE(fake.shell.calls[0].target, std::string("http://a.example"));

    // A Save builds the sections anew: their menus are built again when they open.
    sections.sections[0].items.push_back({"Gamma", "http://c.example", true});
    launcher::buildLaunchMenu(launcher.launchMenu(), sections, settings, launcher.bestLinks());
    QMenu& saved = mirror.menu();
    QMenu* newGo = submenuOf(saved, QStringLiteral("GO..."));
    emit newGo->aboutToShow();
    QMenu* newSection = submenuOf(*newGo, QStringLiteral("Notes && ideas"));
    emit newSection->aboutToShow();
    QCOMPARE(newSection->actions().size(), 3);

    // Built ahead in the background: a first opening then only shows the menu.
    sections.sections.push_back(
        {"Second", model::SectionType::Websites, true, {{"Delta", "http://d.example", true}}});
    launcher::buildLaunchMenu(launcher.launchMenu(), sections, settings, launcher.bestLinks());
    mirror.prepareInBackground();
    QTRY_VERIFY(!mirror.preparing());
    const std::size_t prepared = mirror.builds();
    QMenu* go2 = submenuOf(mirror.menu(), QStringLiteral("GO..."));
    QMenu* second = submenuOf(*go2, QStringLiteral("Second"));
    QVERIFY(second != nullptr);
    QCOMPARE(second->actions().size(), 1);
    QVERIFY(launcher.launchMenu().go().items[1].items[0].icon.chosen()); // its icon was chosen
    emit go2->aboutToShow();
    emit second->aboutToShow();
    QCOMPARE(mirror.builds(), prepared);
}

void CornerWindowTest::droppedFilesBecomeNewLinks() {
    fakes::FakeServices fake;
    gui::CornerWindow corner(fake.services);
    QVERIFY(corner.start());
    bool signShown = false;
    const auto lookForSign = [&signShown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            signShown =
                signShown || (w->objectName() == QLatin1String("addedSignal") && w->isVisible());
    };
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/home/anna/Plan 1.odt")),
                   QUrl::fromLocalFile(QStringLiteral("/home/anna/Музыка/")),
                   QUrl(QStringLiteral("https://example.org/page"))});
    QMimeData text;
    text.setText(QStringLiteral("just text"));

    // Plain text is no file: the drag is refused.
    QDragEnterEvent refused(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&corner, &refused);
    QVERIFY(!refused.isAccepted());

    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&corner, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&corner, &drop);
    QVERIFY(drop.isAccepted());
    // The links come once the drag has ended; the web address is left to the captures.
    const launcher::LaunchMenuItem* newLinks =
        launcher::findNewLinksMenu(corner.launcher().launchMenu());
    QVERIFY(newLinks == nullptr);
    QTRY_VERIFY(launcher::findNewLinksMenu(corner.launcher().launchMenu()) != nullptr);
    lookForSign();
    newLinks = launcher::findNewLinksMenu(corner.launcher().launchMenu());
    QCOMPARE(newLinks->items.size(), std::size_t{2});
    QCOMPARE(newLinks->items[0].target, std::string("/home/anna/Plan 1.odt"));
    QCOMPARE(newLinks->items[1].target, std::string("/home/anna/Музыка"));
    QVERIFY(signShown);
}

// A file manager names files by their bytes: one that is not UTF-8 and a line break survive the
// drop, Setting.ini and the next start.
void CornerWindowTest::droppedPathsKeepTheirBytesAcrossARestart() {
    fakes::FakeServices fake;
    const std::vector<std::string> expected{"/home/anna/caf\xE9.txt", "/home/anna/new\nline.txt",
                                            "/home/anna/after.txt"};
    {
        gui::CornerWindow corner(fake.services);
        QVERIFY(corner.start());
        QMimeData files;
        files.setData(QStringLiteral("text/uri-list"),
                      "file:///home/anna/caf%E9.txt\r\nfile:///home/anna/new%0Aline.txt\r\n"
                      "file:///home/anna/after.txt\r\n");
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&corner, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&corner, &drop);
        QTRY_VERIFY(launcher::findNewLinksMenu(corner.launcher().launchMenu()) != nullptr);
        const launcher::LaunchMenuItem* newLinks =
            launcher::findNewLinksMenu(corner.launcher().launchMenu());
        QTRY_COMPARE(newLinks->items.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(newLinks->items[i].target, expected[i]);
    }
    gui::CornerWindow restarted(fake.services);
    QVERIFY(restarted.start());
    QVERIFY(restarted.launcher().loadOnShow()); // as the first pop-up does
    const launcher::LaunchMenuItem* loaded =
        launcher::findNewLinksMenu(restarted.launcher().launchMenu());
    QVERIFY(loaded != nullptr);
    QCOMPARE(loaded->items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        QCOMPARE(loaded->items[i].target, expected[i]);
}

QTEST_MAIN(CornerWindowTest)
namespace {
gui::SettingsWindow* visibleSettingsWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<gui::SettingsWindow*>(widget);
            window && window->isVisible())
            return window;
    return nullptr;
}
gui::SettingsWindow* openSettingsWindow(gui::CornerWindow& corner) {
    corner.launcher().openSettings();
    return visibleSettingsWindow();
}
QLabel* hotKeyNoteLabel(gui::SettingsWindow& window) {
    return window.findChild<gui::OptionsPage*>("ITable1")->hotKeyNote();
}
} // namespace

// A Wayland session's note stands beside the options in every settings window, and reaches the
// status bar once for each new note, when the window is on screen.
void CornerWindowTest::hotKeyNoteShowsBesideTheOptionsAndOnceInTheStatusBar() {
    fakes::FakeServices fake;
    writeIni(fake, "[setting]\r\nsplash_window_visible=0\r\n");
    gui::CornerWindow corner(fake.services);
    QVERIFY(corner.start());

    // X11: no note anywhere.
    QPointer<gui::SettingsWindow> window = openSettingsWindow(corner);
    QVERIFY(window);
    QVERIFY(hotKeyNoteLabel(*window)->isHidden());
    QCOMPARE(window->panelText(gui::SettingsWindow::Panel::Message), QString());
    window->closeAndDestroy();
    QTRY_VERIFY(!window);

    corner.setHotKeyNote("Wayland: asking");
    corner.setHotKeyNote("Wayland: bound to CTRL+Tab");
    window = openSettingsWindow(corner);
    QVERIFY(window);
    QCOMPARE(window->panelText(gui::SettingsWindow::Panel::Message),
             QStringLiteral("Wayland: bound to CTRL+Tab"));
    QLabel* note = hotKeyNoteLabel(*window);
    QVERIFY(!note->isHidden());
    QCOMPARE(note->text(), QStringLiteral("Wayland: bound to CTRL+Tab"));
    QCOMPARE(note->toolTip(), note->text());

    // The same note again is not told again; a new one is, at once.
    window->controller().context().setMessage("OK");
    window->refresh();
    corner.setHotKeyNote("Wayland: bound to CTRL+Tab");
    QCOMPARE(window->panelText(gui::SettingsWindow::Panel::Message), QStringLiteral("OK"));
    corner.setHotKeyNote("Wayland: cancelled");
    QCOMPARE(window->panelText(gui::SettingsWindow::Panel::Message),
             QStringLiteral("Wayland: cancelled"));
    QCOMPARE(note->text(), QStringLiteral("Wayland: cancelled"));

    // A settings window made again shows the note, and the status bar keeps its own.
    window->closeAndDestroy();
    QTRY_VERIFY(!window);
    window = openSettingsWindow(corner);
    QVERIFY(window);
    QCOMPARE(hotKeyNoteLabel(*window)->text(), QStringLiteral("Wayland: cancelled"));
    QVERIFY(window->panelText(gui::SettingsWindow::Panel::Message) !=
            QStringLiteral("Wayland: cancelled"));
}

// A request that came while the start was loading (the program started with a request, or a
// hot key pressed early) is done the moment the start is over, not at a later look, which users
// saw as a slow start.
void CornerWindowTest::requestsMadeDuringTheStartRunAsItEnds() {
    fakes::FakeServices fake;
    writeIni(fake, "[setting]\r\nsplash_window_visible=0\r\n");
    gui::CornerWindow corner(fake.services);
    QVERIFY(corner.start());
    QCOMPARE(corner.handleRequest("settings", ""), std::string());
    corner.show();
    // A few turns of the event loop, far less than any later look would wait.
    QElapsedTimer turns;
    turns.start();
    for (int i = 0; i < 5 && visibleSettingsWindow() == nullptr; ++i)
        QCoreApplication::processEvents();
    if (turns.elapsed() >= 100)
        QSKIP("the machine is too slow to tell a prompt request from a later look");
    QPointer<gui::SettingsWindow> window = visibleSettingsWindow();
    QVERIFY(window);
    window->closeAndDestroy();
    QTRY_VERIFY(!window);
}

namespace {
// Calls back whenever a menu is about to show.
class MenuShowWatch : public QObject {
public:
    explicit MenuShowWatch(std::function<void()> shown) : m_shown(std::move(shown)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched) != nullptr)
            m_shown();
        return false;
    }

private:
    std::function<void()> m_shown;
};
} // namespace

// A hot key pressed while the start loads opens its menu once loading has ended, with the
// datafile's links in it, and pressing it again meanwhile brings no second menu.
void CornerWindowTest::hotKeyPressedDuringTheStartOpensTheMenuOnceLoaded() {
    fakes::FakeServices fake;
    const std::string datafile = (fake.folder.path() / "datafile.html").string();
    model::SectionList sections;
    sections.sections.push_back(
        {"Reports", model::SectionType::Websites, true, {{"Alpha", "http://a.example", true}}});
    QFile page(QString::fromStdString(datafile));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(format::buildDatafilePage(sections, datafile, "datafile.files", {}).c_str());
    page.close();
    writeIni(fake, "[DataFile]\r\nPath=" + QByteArray::fromStdString(datafile) +
                       "\r\n[setting]\r\nsplash_window_visible=0\r\n");
    gui::CornerWindow corner(fake.services);
    QVERIFY(corner.start());

    // What the launcher holds at the moment a menu shows; each menu is closed again.
    int menus = 0;
    bool loadedWhenShown = false;
    MenuShowWatch shows([&] {
        ++menus;
        loadedWhenShown = !corner.launcher().launchMenu().go().items.empty();
    });
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    closer.start();
    fake.hotKeys.press(launcher::Launcher::kRecentChord);
    fake.hotKeys.press(launcher::Launcher::kRecentChord);
    corner.show();
    QTRY_COMPARE(menus, 1);
    QVERIFY(loadedWhenShown);
    QTest::qWait(300);
    QCOMPARE(menus, 1);
}

#include "corner_window_test.moc"
