/*
 * Drives a settings window with keys, mouse clicks, menu signals and drops, then checks the
 * controller, the model, the widgets and the files on disk. Most tests build their own Program: it
 * writes the ini file and datafile first, starts the launcher on fake services and then shows the
 * window, so no model state passes between tests. Menu and tab commands may be queued, which is
 * why runQueued() often stands between an action and its check. Dialogs are answered by scripted
 * answers, a show hook or a DialogDriver, and these must be set up before the action that opens
 * the dialog.
 */
#include "core/launcher/launcher.h"
#include "core/model/names.h"
#include "core/platform/hot_keys.h"
#include "core/storage/atomic_file.h"
#include "core/storage/datafile_store.h"
#include "core/websearch/search_systems.h"
#include "desktop/qt/qt_icon_provider.h"
#include "gui/dialogs/find_dialog.h"
#include "gui/dialogs/link_list_dialog.h"
#include "gui/dialogs/qt_dialogs.h"
#include "gui/dialogs/search_systems_dialog.h"
#include "gui/dialogs/settings_dialogs.h"
#include "gui/settings/options_page.h"
#include "gui/settings/settings_window.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"
#include "widgets/key_modifiers.h"
#include "widgets/link_list_widget.h"

#include "dialog_driver.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>
#include <memory>

using namespace varnimo;
using gui::SettingsWindow;
using settings::Command;
using settings::TopMenu;
using settings::ViewMode;
namespace fs = std::filesystem;

// QtTest stores table columns as meta types, so this flags type has to be declared before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// A started program over the fakes with its settings window shown. With `sections` the
// datafile holds Tools (files), Archive (folder, excluded) and Web (websites); without, the
// window starts on a new empty default datafile.
struct Program {
    // Members are built in this order and destroyed in reverse. The launcher is built from the
    // fake services and the corner view, so both come before it and outlive it.
    fakes::FakeServices fake;
    fakes::NullLauncherView corner;
    launcher::Launcher launcher{fake.services, corner};
    // Turns null by itself when the window is destroyed. The close box test relies on that, and
    // the destructor then deletes a null pointer, which does nothing.
    QPointer<SettingsWindow> window;
    // Stays empty when the program starts without sections; readDatafile() is meant for programs
    // that have them.
    fs::path datafile;

    // extraIni lands straight behind the splash line, so a plain line such as quick_start=1
    // belongs to [setting]. It may also open sections of its own. It has to end with a line break,
    // because [DataFile] may follow it directly.
    explicit Program(bool sections = true, const std::string& extraIni = "") {
        std::string ini = "[setting]\r\nsplash_window_visible=0\r\n" + extraIni;
        if (sections) {
            datafile = fake.folder.path() / "links.html";
            writeDatafile();
            ini += "[DataFile]\r\nPath=" + datafile.string() + "\r\n";
        }
        // The ini file, and the datafile it names, must be on disk before startUp(), and the
        // window is built on a launcher that has already started.
        storage::writeFileAtomically(fake.folder.path() / "Setting.ini", ini);
        launcher.startUp();
        window = new SettingsWindow(launcher);
        window->show();
    }
    // Runs before the members are destroyed, so the window goes while the launcher it was built on
    // still exists.
    ~Program() { delete window.data(); }

    // notes.txt is really created while /gone/ed is not, so the Tools section holds a link to an
    // existing file, a divider and an unchecked link to a missing one. Archive points at the fake
    // folder itself.
    void writeDatafile() {
        const fs::path folder = fake.folder.path();
        storage::writeFileAtomically(folder / "notes.txt", "notes");
        model::SectionList list;
        list.sections.push_back({"Tools",
                                 model::SectionType::Files,
                                 true,
                                 {{"Notes", (folder / "notes.txt").string(), true},
                                  model::makeDivider(),
                                  {"Old editor", "/gone/ed", false}}});
        list.sections.push_back(
            {"Archive", model::SectionType::Folder, false, {{"Projects", folder.string(), true}}});
        list.sections.push_back(
            {"Web", model::SectionType::Websites, true, {{"Example", "http://example.com", true}}});
        // The result tests false when the write succeeded. A failing QVERIFY returns from this
        // helper alone: the constructor goes on, but the test is marked as failed.
        QVERIFY(!storage::writeDatafile(datafile, list, {}));
    }

    settings::SettingsController& controller() { return window->controller(); }
    QTabWidget* pc() const { return window->findChild<QTabWidget*>("PC"); }
    // Widgets are looked up by object name. An unknown name gives null, which shown() would
    // dereference, so pass it names that exist.
    QWidget* child(const char* name) const { return window->findChild<QWidget*>(name); }
    // Asks whether the widget would be visible with the window shown, so the answer depends on the
    // widget and its parents below the window, not on the window's own state.
    bool shown(const char* name) const { return child(name)->isVisibleTo(window); }
    // Keys go where Qt sends them: to the widget with the focus, else to the window.
    QWidget* keyTarget() const { return window->focusWidget() ? window->focusWidget() : window; }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(keyTarget(), key, modifiers);
    }
    // A file that can't be read counts as empty text, so a search in it finds nothing.
    std::string readDatafile() const { return storage::readWholeFile(datafile).value_or(""); }
    QAction* entry(Command command) const { return window->entryAction(command); }
    // Emits the signal Qt sends before a menu opens. That brings the entries up to date without a
    // popup on the screen.
    void openMenu(TopMenu menu) { emit window->topMenu(menu)->aboutToShow(); }
};

// Gives null when the tab doesn't exist or its page is of another type; callers use the result
// unchecked.
widgets::LinkListWidget* listOf(const Program& p, int tab) {
    return qobject_cast<widgets::LinkListWidget*>(p.pc()->widget(tab));
}

// QIcon has no comparison of its own, so both icons are rendered at 16 pixels and the images
// compared. A null icon matches nothing, not even another null icon.
bool samePicture(const QIcon& icon, const QIcon& expected) {
    return !icon.isNull() && icon.pixmap(16).toImage() == expected.pixmap(16).toImage();
}

// The rows of a list that show an icon.
std::vector<bool> rowsWithIcons(const widgets::LinkListWidget& list) {
    std::vector<bool> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        rows.push_back(!list.topLevelItem(i)->icon(0).isNull());
    return rows;
}

// Runs the commands queued behind menus and double clicks.
void runQueued() {
    QCoreApplication::processEvents();
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which QtTest then runs
// once per row. The other slots run once.
class SettingsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test and each data row, also after a failed one. The hook is
    // static and captures locals of the test that set it, so it must not outlive that test.
    void cleanup() { gui::QtDialogs::setShowHook({}); }

    void keysBecomeTheProgramsKeyCodes_data();
    void keysBecomeTheProgramsKeyCodes();
    void menusShowTheTableWithShortcutTexts();
    void sectionsBecomeTabsWithTheirItems();
    void saveKeysWriteTheDatafile_data();
    void saveKeysWriteTheDatafile();
    void saveTakesNoInputUntilItsWriteEnds();
    void f12SwitchesViewsOnce();
    void ctrlAltSOnlyActsInTheSectionsView_data();
    void ctrlAltSOnlyActsInTheSectionsView();
    void insertAddsASectionThroughTheDialog();
    void menuEntriesFollowTheirRuleWhenOpened();
    void tabStripClicksReachTheController();
    void windowKeepsItsSizeLimitAndLayout();
    void statusBarShowsThePanels();
    void optionListForwardsClicks();
    void optionsPageShowsAndForwardsValues();
    void previewRecoloursAndFitsPictures();
    void closeBoxHidesWithQuickStartOnly();
    void deletingASectionLeavesTheSectionsMenuAndTheDeleteButtonOn();
    void itemIconsFollowTheSectionType();
    void iconRefreshShowsAThirdFirstAndStopsWhenTheTabChanges();
    void findDialogIsModelessAndFindsInLaterSections();
    void filesDroppedOnTheWindowBecomeLinksOfTheCurrentSection();
    void itemPopupConvertsNamesAndSavesTheSelectionInALinkFile();
    void importedLinksAreMovedIntoASectionFromTheLinkListWindow();
    void searchSystemsWindowEditsLoadsAndSavesTheList();
};

// The first two columns are the input as Qt delivers it, the last two the program's key and
// modifiers expected from it.
void SettingsWindowTest::keysBecomeTheProgramsKeyCodes_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("qtModifiers");
    QTest::addColumn<platform::Key>("key");
    QTest::addColumn<platform::Modifiers>("modifiers");
    using platform::Key;
    using Held = platform::Modifiers;
    // A value streamed into a row must have exactly the column's type. That is why this constant
    // is a KeyboardModifiers, and why the keys below are turned into int and the single modifiers
    // wrapped.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << Key::F1 << Held::None;
    QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << Qt::KeyboardModifiers(Qt::ControlModifier)
                             << Key::F2 << Held::Control;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << Key::F12 << Held::None;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << none << Key::Insert << Held::None;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << Key::Delete << Held::None;
    // Letters are given by their capital whether Shift is held or not: here S comes without Shift,
    // in the next row Z comes with it.
    QTest::newRow("Ctrl+Alt+S") << int(Qt::Key_S)
                                << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                << platform::characterKey('S') << (Held::Control | Held::Alt);
    QTest::newRow("Shift+Z") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                             << platform::characterKey('Z') << Held::Shift;
    QTest::newRow("main minus") << int(Qt::Key_Minus) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << Key::Minus << Held::Control;
    // The keypad is a key state, not a held modifier.
    QTest::newRow("keypad minus") << int(Qt::Key_Minus)
                                  << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier)
                                  << Key::KeypadMinus << Held::Control;
    // Qt's Meta is the logo key on this desktop.
    QTest::newRow("Meta+Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::MetaModifier)
                                 << Key::Delete << Held::Super;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << Key::Escape << Held::None;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << Key::Home << Held::None;
    QTest::newRow("End") << int(Qt::Key_End) << none << Key::End << Held::None;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << Key::Left << Held::None;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << Key::Down << Held::None;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << Key::Space << Held::None;
    // A key the program has no code for becomes Key::None.
    QTest::newRow("no code") << int(Qt::Key_Percent) << none << Key::None << Held::None;
}

void SettingsWindowTest::keysBecomeTheProgramsKeyCodes() {
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, qtModifiers);
    QFETCH(platform::Key, key);
    QFETCH(platform::Modifiers, modifiers);
    // keyOf() needs the modifiers too: with the keypad bit set, Qt's Key_Minus becomes
    // KeypadMinus, without it Minus. modifiersOf() leaves that bit out, so both minus rows expect
    // plain Control.
    QCOMPARE(gui::keyOf(qtKey, qtModifiers), key);
    QCOMPARE(widgets::modifiersOf(qtModifiers), modifiers);
}

void SettingsWindowTest::menusShowTheTableWithShortcutTexts() {
    Program p;
    const QList<QAction*> tops = p.window->menuBar()->actions();
    // Texts are compared exactly, with their blanks, such as the one at the end of "Add link... ".
    QCOMPARE(tops.size(), 10);
    QCOMPARE(tops[0]->text(), QStringLiteral("File"));
    QCOMPARE(tops[8]->text(), QStringLiteral("Add link... "));
    // A menu draws what follows a tab in its shortcut column. "New links" below spaces its key
    // with blanks instead, so there the key is part of the plain caption.
    QCOMPARE(p.entry(Command::SaveAll)->text(), QStringLiteral("Save  all setting\tF2"));
    QCOMPARE(p.entry(Command::IncludeExclude)->text(),
             QStringLiteral("Include/Exclude\tCtrl+Alt+S"));
    QCOMPARE(p.entry(Command::NewLinks)->text(), QStringLiteral("New links         Ctrl+N"));
    // Shortcut texts only: the keys go through the controller, never through Qt.
    QVERIFY(p.entry(Command::SaveAll)->shortcut().isEmpty());
    // The entry exists but isn't shown.
    QVERIFY(!p.entry(Command::SaveHidden)->isVisible());

    // The File menu shows the current datafile's entry and the recent list once opened.
    p.key(Qt::Key_F2);
    p.openMenu(TopMenu::File);
    QAction* current = p.entry(Command::CurrentDatafile);
    QVERIFY(current->isVisible());
    // The fake folder's path is known only at run time, so the expected caption is computed with
    // the shortening function and a limit of 70 instead of being spelled out.
    const QString shortened = QString::fromStdString(
        model::shortenCaption(p.datafile.string(), 70, model::LinkKind::File));
    QCOMPARE(current->text(), shortened);
    QMenu* list = p.entry(Command::List)->menu();
    QVERIFY(p.entry(Command::List)->isEnabled());
    // The submenu has an aboutToShow of its own; opening the File menu doesn't emit it.
    emit list->aboutToShow();
    // One recent datafile, a separator and "Count items" make three actions.
    QCOMPARE(list->actions().size(), 3);
    QCOMPARE(list->actions()[0]->text(), shortened);
    QVERIFY(list->actions()[1]->isSeparator());
    QCOMPARE(list->actions()[2]->text(), QStringLiteral("Count items"));
}

void SettingsWindowTest::sectionsBecomeTabsWithTheirItems() {
    Program p;
    QTabWidget* pc = p.pc();
    // The excluded Archive section has a tab as well, so tab numbers and section numbers agree.
    QCOMPARE(pc->count(), 3);
    QCOMPARE(pc->tabText(0), QStringLiteral("Tools"));
    QCOMPARE(pc->tabText(1), QStringLiteral("Archive"));
    QVERIFY(!pc->tabIcon(1).isNull());
    QVERIFY(!p.shown("Label1"));
    QCOMPARE(pc->currentIndex(), 0);

    auto* tools = qobject_cast<widgets::LinkListWidget*>(pc->widget(0));
    QVERIFY(tools != nullptr);
    QCOMPARE(tools->topLevelItemCount(), 3);
    QVERIFY(tools->isHeaderHidden()); // a plain list of names, no column header
    QCOMPARE(tools->topLevelItem(1)->text(0), QStringLiteral("-"));
    // The states are the third field of each item written by Program. The divider counts as a
    // checked row, which gives true, true, false.
    QCOMPARE(tools->checkStates(), (std::vector<bool>{true, true, false}));
    // lines() has an entry for each row, the divider included, so index 2 is "Old editor". Its
    // text is the link, not the name.
    QCOMPARE(tools->lines().size(), std::size_t{3});
    QCOMPARE(tools->lines()[2].text, std::string("/gone/ed"));

    // A changed model reaches only what changed; a removed section takes its tab along.
    auto& sections = p.controller().document().sections();
    // Web is still number 2 here. The erase below moves it to number 1, so the item has to be
    // added first.
    sections.sections[2].items.push_back({"Second", "http://example.org", false});
    sections.sections.erase(sections.sections.begin());
    // The model is changed directly, so the current index has to be set to a section that exists
    // before refresh() reads it. Number 0 was Tools and is Archive now.
    sections.currentIndex = 0;
    p.window->refresh();
    QCOMPARE(pc->count(), 2);
    QCOMPARE(pc->tabText(0), QStringLiteral("Archive"));
    // A name's "&" is a character, not a mnemonic.
    sections.sections[0].name = "Notes & ideas";
    p.window->refresh();
    // Qt draws "&&" in a tab text as one "&", while the section's own name keeps the single
    // character.
    QCOMPARE(pc->tabText(0), QStringLiteral("Notes && ideas"));
    auto* web = qobject_cast<widgets::LinkListWidget*>(pc->widget(1));
    QCOMPARE(web->topLevelItemCount(), 2);
    QCOMPARE(web->topLevelItem(1)->text(0), QStringLiteral("Second"));
    QCOMPARE(web->checkStates(), (std::vector<bool>{true, false}));
}

// Both rows expect the same outcome: the plain key and the Ctrl key each write the datafile.
void SettingsWindowTest::saveKeysWriteTheDatafile_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("F2") << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Ctrl+F2, the hidden entry") << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void SettingsWindowTest::saveKeysWriteTheDatafile() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Program p;
    // The name is changed in memory only. The check before the key press shows that refresh()
    // doesn't write the file, so the new name found later must come from the save.
    p.controller().document().sections().sections[0].name = "Renamed";
    p.window->refresh();
    QVERIFY(p.readDatafile().find("Renamed") == std::string::npos);
    // The fake job runner isn't holding jobs here, so the write has ended when the key call
    // returns and the file can be read at once.
    p.key(Qt::Key_F2, modifiers);
    QVERIFY(p.readDatafile().find("Renamed") != std::string::npos);
    QCOMPARE(p.window->panelText(SettingsWindow::Panel::Message), QStringLiteral("OK"));
}

void SettingsWindowTest::saveTakesNoInputUntilItsWriteEnds() {
    Program p;
    p.controller().document().sections().sections[0].name = "Renamed";
    // Keeps the write job waiting until runHeld(). Without it the save would be over before the
    // state during saving could be looked at.
    p.fake.jobs.hold = true;
    p.key(Qt::Key_F2);
    QVERIFY(p.controller().document().saving());
    // Input is held back without disabling the window, which would repaint every widget.
    QVERIFY(p.window->isEnabled());
    // The progress bar is a child of the first panel for as long as the save lasts; once the save
    // has ended the same lookup gives null.
    auto* progress = p.child("panel0")->findChild<QProgressBar*>();
    QVERIFY(progress != nullptr);
    QCOMPARE(progress->value(), 1);
    QCOMPARE(p.window->panelText(SettingsWindow::Panel::Counters),
             QStringLiteral("Save datafile..."));
    p.key(Qt::Key_F12);
    QTabBar* bar = p.pc()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    // Gives input that was merely queued a chance to act, so the checks below would notice it.
    // Both the key and the click must have no effect.
    runQueued();
    QCOMPARE(p.controller().viewMode(), ViewMode::Sections);
    QCOMPARE(p.pc()->currentIndex(), 0);
    QVERIFY(p.readDatafile().find("Renamed") == std::string::npos);

    // Runs the waiting write to its end before returning, so the file and the panels can be
    // checked straight away.
    p.fake.jobs.runHeld();
    QVERIFY(p.readDatafile().find("Renamed") != std::string::npos);
    // findChild() still sees a widget that waits for a deferred delete, so the bar must really be
    // off the panel by now.
    QVERIFY(p.child("panel0")->findChild<QProgressBar*>() == nullptr);
    QCOMPARE(p.window->panelText(SettingsWindow::Panel::Message), QStringLiteral("OK"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCOMPARE(p.pc()->currentIndex(), 1);
    // Also shows that the F12 pressed during the save was dropped: had it been kept and carried
    // out later, this one would have switched back to the sections view.
    p.key(Qt::Key_F12);
    QCOMPARE(p.controller().viewMode(), ViewMode::Options);
}

void SettingsWindowTest::f12SwitchesViewsOnce() {
    Program p;
    QVERIFY(p.shown("PC") && p.shown("Panel2") && p.shown("SpeedButton1"));
    QVERIFY(!p.shown("main"));
    // Sent to the tab bar, which leaves F12 to its parents: the view still switches once.
    p.pc()->tabBar()->setFocus();
    QTest::keyClick(p.pc()->tabBar(), Qt::Key_F12);
    QCOMPARE(p.controller().viewMode(), ViewMode::Options);
    QVERIFY(p.shown("main") && p.shown("ITable1"));
    QVERIFY(!p.shown("PC") && !p.shown("Panel2") && !p.shown("SpeedButton1"));
    // These menus work on sections, items or links and are off in the options view; the File menu
    // stays on.
    for (TopMenu off : {TopMenu::Sections, TopMenu::Items, TopMenu::AddLink, TopMenu::Find})
        QVERIFY(!p.window->topMenu(off)->menuAction()->isEnabled());
    QVERIFY(p.window->topMenu(TopMenu::File)->menuAction()->isEnabled());

    p.key(Qt::Key_F12);
    QCOMPARE(p.controller().viewMode(), ViewMode::Sections);
    QVERIFY(p.shown("PC") && p.shown("Panel2") && !p.shown("main"));
    QVERIFY(p.window->topMenu(TopMenu::Sections)->menuAction()->isEnabled());
}

void SettingsWindowTest::ctrlAltSOnlyActsInTheSectionsView_data() {
    QTest::addColumn<bool>("optionsView");
    // The state expected of the first section after the key. Tools starts out included, so false
    // means the key toggled it and true means it did nothing.
    QTest::addColumn<bool>("included");
    QTest::newRow("sections view") << false << false;
    QTest::newRow("options view") << true << true;
}

void SettingsWindowTest::ctrlAltSOnlyActsInTheSectionsView() {
    QFETCH(bool, optionsView);
    QFETCH(bool, included);
    Program p;
    if (optionsView)
        p.key(Qt::Key_F12);
    p.key(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(p.controller().document().sections().sections[0].included, included);
}

void SettingsWindowTest::insertAddsASectionThroughTheDialog() {
    // Starts with an empty list, so the hint label stands where the tabs would be.
    Program p(false);
    QVERIFY(p.shown("Label1"));
    // Reads the text as a Qt property, which works without knowing the label's class.
    QCOMPARE(p.child("Label1")->property("text").toString(),
             QStringLiteral("No sections. Add new sections. (Key - Insert)"));
    QString dialogTitle;
    // Set before the key press: the dialog is shown, answered and its section added before the key
    // call returns.
    gui::QtDialogs::setShowHook([&dialogTitle](QWidget* dialog) {
        dialogTitle = dialog->windowTitle();
        // The blanks around the name are there to be trimmed: "  Music " ends up as "Music" on the
        // tab.
        dialog->findChild<QLineEdit*>("name")->setText(QStringLiteral("  Music "));
        dialog->findChild<QToolButton*>("websites")->click();
    });
    p.key(Qt::Key_Insert);
    QCOMPARE(dialogTitle, QStringLiteral("New section(name/type)"));
    QCOMPARE(p.pc()->count(), 1);
    QCOMPARE(p.pc()->tabText(0), QStringLiteral("Music"));
    QCOMPARE(p.controller().document().sections().sections[0].type, model::SectionType::Websites);
    QVERIFY(!p.shown("Label1"));
    // One section of at most 45; the status bar test fills the list to that number to reach the
    // limit.
    QCOMPARE(p.window->panelText(SettingsWindow::Panel::Counters), QStringLiteral("S=1  Max S=45"));
}

void SettingsWindowTest::menuEntriesFollowTheirRuleWhenOpened() {
    Program p(false);
    p.openMenu(TopMenu::File);
    // New empties the section list, and it is off while there are no sections. Once one has been
    // added, the entry comes on.
    QVERIFY(!p.entry(Command::New)->isEnabled());
    // No recent datafile yet.
    QVERIFY(!p.entry(Command::List)->isEnabled());
    p.openMenu(TopMenu::Items);
    QVERIFY(!p.entry(Command::RunItem)->isEnabled());
    QVERIFY(!p.entry(Command::Mark)->isEnabled());

    p.controller().document().sections().sections.push_back(
        {"Music", model::SectionType::Files, true, {}});
    // The item entries go by the current section, so adding a section without making it current
    // wouldn't be enough.
    p.controller().document().sections().currentIndex = 0;
    p.window->refresh();
    // Entries take their state when the menu opens, so each menu is opened again after the model
    // has changed.
    p.openMenu(TopMenu::File);
    QVERIFY(p.entry(Command::New)->isEnabled());
    p.openMenu(TopMenu::Items);
    // The new section has no items; a current section is enough to switch this entry on.
    QVERIFY(p.entry(Command::RunItem)->isEnabled());
    // "Add link... " by the current section's type: files has no "Explorers...".
    p.openMenu(TopMenu::AddLink);
    QVERIFY(p.entry(Command::LinkTextFile)->isEnabled());
    QVERIFY(!p.entry(Command::Explorers)->isEnabled());

    // An enabled entry runs its command once the menu has closed.
    p.entry(Command::New)->trigger();
    // trigger() has only queued the command: there is still one section here, and none after
    // runQueued().
    QCOMPARE(p.controller().document().sections().sections.size(), std::size_t{1});
    runQueued();
    QVERIFY(p.controller().document().sections().sections.empty());
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Varnimo - "));
}

void SettingsWindowTest::tabStripClicksReachTheController() {
    Program p;
    QTabBar* bar = p.pc()->tabBar();
    // Icons are loaded per section when its tab is first shown, so Web has none before the click.
    QVERIFY(!p.controller().document().iconsLoaded(2));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
    QCOMPARE(p.controller().document().sections().currentIndex, std::optional<std::size_t>(2));
    QVERIFY(p.controller().document().iconsLoaded(2));
    auto* web = qobject_cast<widgets::LinkListWidget*>(p.pc()->widget(2));
    QVERIFY(!web->topLevelItem(0)->icon(0).isNull());
    // The first section, current when the datafile was loaded, got its icons then; its
    // divider stays without a picture.
    auto* tools = qobject_cast<widgets::LinkListWidget*>(p.pc()->widget(0));
    QVERIFY(p.controller().document().iconsLoaded(0));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
    QVERIFY(!tools->topLevelItem(0)->icon(0).isNull());
    QVERIFY(tools->topLevelItem(1)->icon(0).isNull());
    // Makes Web current again, so it is the section the jump menu leaves out.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());

    // A right click pops up the section jump menu without the current section.
    QStringList offered;
    // The hook stands in for the popup: it gets the filled menu and returns the action to carry
    // out. value(0) is the first action, or null if the menu is empty.
    p.window->setPopupHook([&offered](QMenu& menu) {
        for (QAction* action : menu.actions())
            offered << action->text();
        return menu.actions().value(0);
    });
    // The click lands on the Tools tab, yet Tools is offered and Web isn't. So a right click
    // doesn't switch tabs by itself, and the menu goes by the current section, not by the clicked
    // one.
    QTest::mouseClick(bar, Qt::RightButton, Qt::NoModifier, bar->tabRect(0).center());
    // The jump chosen in the menu is a queued command.
    runQueued();
    QCOMPARE(offered, (QStringList{QStringLiteral("Tools"), QStringLiteral("Archive")}));
    QCOMPARE(p.controller().document().sections().currentIndex, std::optional<std::size_t>(0));
    QCOMPARE(p.pc()->currentIndex(), 0);

    // Changing the tab by other means still makes its section current.
    p.pc()->setCurrentIndex(1);
    QCOMPARE(p.controller().document().sections().currentIndex, std::optional<std::size_t>(1));

    // A double click on the focused tab strip renames the section.
    p.window->activateWindow();
    // A widget has the keyboard focus only inside an active window, and the tab strip must have it
    // for the double click to rename.
    QVERIFY(QTest::qWaitForWindowActive(p.window));
    bar->setFocus();
    QVERIFY(p.window->tabStripHasFocus());
    fakes::ScriptedDialogs::Answer answer;
    answer.value1 = "Old things";
    // Queued beforehand, because the rename dialog takes its answer, the new name in value1, as
    // soon as it is shown.
    p.fake.dialogs.answers.push_back(answer);
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    runQueued();
    QCOMPARE(p.fake.dialogs.shown.back().caption, std::string("Rename"));
    QCOMPARE(p.pc()->tabText(1), QStringLiteral("Old things"));
}

void SettingsWindowTest::windowKeepsItsSizeLimitAndLayout() {
    Program p;
    p.window->resize(600, 300);
    // The request is below the limit in both directions, so 600 by 300 becomes 650 by 430.
    QCOMPARE(p.window->size(), QSize(650, 430));

    p.window->resize(900, 600);
    // Lets pending events run before any geometry is read.
    QTest::qWait(0);
    QWidget* client = p.window->centralWidget();
    const int w = client->width();
    const int h = client->height();
    // QRect::right() and bottom() name the last pixel inside, so adding 1 gives the edge. The
    // button therefore ends 10 pixels before the client's right edge.
    QCOMPARE(p.child("sbSetTab")->geometry().right() + 1, w - 10);
    const QRect bar = p.child("StatusBar1")->geometry();
    // The bar is one pixel wider than the client area and ends exactly at its bottom.
    QCOMPARE(bar.width(), w + 1);
    QCOMPARE(bar.bottom() + 1, h);
    const QRect pc = p.pc()->geometry();
    const QRect itemButtons = p.child("Panel2")->geometry();
    // right() is the last pixel of the tabs, so adding 2 leaves one pixel free between them and
    // the button panel.
    QCOMPARE(itemButtons.left(), pc.right() + 2);
    // The tabs end 10 pixels above the status bar.
    QCOMPARE(pc.bottom() + 1, h - bar.height() - 10);
    QCOMPARE(p.child("SpeedButton1")->geometry().topLeft(),
             QPoint(itemButtons.left() + 2, pc.top() + 2));

    p.key(Qt::Key_F12);
    // The option list follows the client width: at 900 pixels it is 840 wide.
    QCOMPARE(p.child("main")->width(), w - 60);
}

void SettingsWindowTest::statusBarShowsThePanels() {
    Program p;
    QCOMPARE(p.window->panelText(SettingsWindow::Panel::First), QStringLiteral("Setting"));
    QCOMPARE(p.window->panelText(SettingsWindow::Panel::Counters), QString());
    // Reading the datafile has ended: its progress texts are gone.
    QCOMPARE(p.window->panelText(SettingsWindow::Panel::Message), QString());
    // The first two panels have fixed widths. Even at the least window width of 650 that leaves
    // about 370 pixels for the third, above the 300 checked below.
    QCOMPARE(p.child("panel0")->width(), 140);
    QCOMPARE(p.child("panel1")->width(), 140);
    // The message panel takes the rest of the bar.
    QVERIFY(p.child("panel2")->width() > 300);
    QVERIFY(!p.child("panel0")->findChild<QLabel*>()->pixmap().isNull());

    // A limit message as the controller words it, with its beep.
    p.controller().document().sections().sections.resize(
        45, {"x", model::SectionType::Files, true, {}});
    // resize() kept the three loaded sections and added 42 more. With 45 the list is full, so
    // Insert reports the limit.
    p.key(Qt::Key_Insert);
    QCOMPARE(p.window->panelText(SettingsWindow::Panel::Message), QStringLiteral("Limit !"));
    QCOMPARE(p.fake.beeper.beeps.size(), std::size_t{1});
    // Save puts its progress over the first panel and takes it away again.
    p.key(Qt::Key_F2);
    QVERIFY(p.child("panel0")->findChild<QProgressBar*>() == nullptr);
    QCOMPARE(p.window->panelText(SettingsWindow::Panel::First), QStringLiteral("Setting"));
    QCOMPARE(p.window->panelText(SettingsWindow::Panel::Message), QStringLiteral("OK"));
}

void SettingsWindowTest::optionListForwardsClicks() {
    Program p;
    p.key(Qt::Key_F12);
    QListWidget* list = p.window->findChild<QListWidget*>("mainS");
    QCOMPARE(list->count(), 11);
    QCOMPARE(list->item(5)->text(), QStringLiteral("Quick start setting"));
    // On unless the user turned it off.
    QCOMPARE(list->item(10)->text(), QStringLiteral("Read addresses from browsers"));
    QCOMPARE(list->item(10)->checkState(), Qt::Checked);
    list->setFocus();
    // Space toggles the check box of the current row, so the row has to be made current first.
    list->setCurrentRow(10);
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(!p.controller().options().readBrowsers);
    // Switching row 10 off must leave the other option alone.
    QCOMPARE(list->item(5)->checkState(), Qt::Unchecked);
    list->setFocus();
    list->setCurrentRow(5);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->item(5)->checkState(), Qt::Checked);
    QVERIFY(p.controller().options().quickStart);
    // The warning comes with switching the option on and goes when it is switched off again, as
    // the next key press shows. Its leading blank is part of the text.
    QCOMPARE(p.window->panelText(SettingsWindow::Panel::Message),
             QStringLiteral(" Is not recommended use"));
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(!p.controller().options().quickStart);
    QCOMPARE(p.window->panelText(SettingsWindow::Panel::Message), QString());

    // A double click asks for the filter text.
    fakes::ScriptedDialogs::Answer answer;
    answer.value1 = "ads,news";
    p.fake.dialogs.answers.push_back(answer);
    // Emits the list's signal directly instead of clicking. The answer is queued before that,
    // since the filter dialog asks for it during the call.
    emit list->itemDoubleClicked(list->item(1));
    QCOMPARE(p.fake.dialogs.shown.back().caption, std::string("Filter title"));
}

void SettingsWindowTest::optionsPageShowsAndForwardsValues() {
    // This text starts with a section header of its own, so none of its lines fall under
    // [setting]. It sets one length, the left bottom corner and a mouse mode above the known ones.
    Program p(true, "[length]\r\nitems=70\r\n[position]\r\nscreen__lt=0\r\nscreen__lb=1\r\n"
                    "[mouse]\r\nbutton=7\r\n");
    auto* page = p.window->findChild<gui::OptionsPage*>("ITable1");
    QVERIFY(page->headerCaption().isEmpty());
    QCOMPARE(page->headerColor(), QColor(Qt::white));
    // The sliders are told apart by their order on the page: the first shows the item length from
    // the ini file, the third sets bestLink. Adding or moving a slider changes these numbers.
    const QList<QSlider*> sliders = page->findChildren<QSlider*>();
    QCOMPARE(sliders.size(), 3);
    QCOMPARE(sliders[0]->value(), 70);
    // The value label is found by its text, since its place among the page's labels isn't fixed
    // here.
    bool seventy = false;
    for (QLabel* label : page->findChildren<QLabel*>())
        seventy = seventy || label->text() == QStringLiteral("70 char");
    QVERIFY(seventy);
    // A slider clamps what it is given, so the 35 set further down has to lie between 25 and 75 to
    // arrive unchanged.
    QCOMPARE(sliders[2]->minimum(), 25);
    QCOMPARE(sliders[2]->maximum(), 75);

    // Also told apart by order: number 1 is left bottom, number 3 right bottom.
    const QList<QRadioButton*> corners = page->findChildren<QRadioButton*>();
    QCOMPARE(corners.size(), 4);
    QCOMPARE(corners[1]->text(), QStringLiteral("Left bottom"));
    QVERIFY(corners[1]->isChecked() && !corners[0]->isChecked());
    auto* mouse = page->findChild<QComboBox*>();
    // Modes above 2 act as "Left/Right".
    QCOMPARE(mouse->currentText(), QStringLiteral("Left/Right"));

    // The user's changes reach the controller.
    corners[3]->click();
    QVERIFY(p.controller().options().positionRightBottom);
    // The corners exclude one another in the options too: choosing the new one clears the one read
    // from the ini file.
    QVERIFY(!p.controller().options().positionLeftBottom);
    sliders[2]->setValue(35);
    QCOMPARE(p.controller().options().bestLink, 35);
    // The preview square must follow the slider. The expected side comes from the options code
    // instead of a number written here.
    QCOMPARE(page->findChild<gui::BestSquare*>()->side(),
             settings::OptionsCommands::bestSquareSide(35));
    auto* field = page->findChild<QLineEdit*>();
    // Typing goes in character by character, so the field is emptied first and the option holds
    // the full path after the last key.
    field->clear();
    QTest::keyClicks(field, "/tmp/a.bmp");
    QCOMPARE(p.controller().options().imagePath, std::string("/tmp/a.bmp"));
    QCOMPARE(field->toolTip(), QStringLiteral("File path:\n\r/tmp/a.bmp"));
}

// Works on the preview box alone, with no Program behind it.
void SettingsWindowTest::previewRecoloursAndFitsPictures() {
    gui::PicturePreviewBox box;
    const QColor panel = box.palette().color(QPalette::Window);
    QImage small(20, 10, QImage::Format_RGB32);
    // Magenta stands for the background: pixel (5, 5) must take the panel's colour, while the one
    // pixel of another colour at (0, 0) stays as it is.
    small.fill(QColor(255, 0, 255));
    small.setPixel(0, 0, qRgb(10, 20, 30));
    box.showPicture(small, false);
    QCOMPARE(box.shown().size(), QSize(20, 10));
    // The mask drops the alpha byte, so just red, green and blue are compared.
    QCOMPARE(box.shown().pixel(0, 0) & 0xFFFFFF, qRgb(10, 20, 30) & 0xFFFFFF);
    QCOMPARE(box.shown().pixel(5, 5) & 0xFFFFFF, panel.rgb() & 0xFFFFFF);

    QImage large(32, 32, QImage::Format_RGB32);
    large.fill(Qt::black);
    // With true the picture is fitted: 32 by 32 becomes 24 by 24. The call with false above left
    // the 20 by 10 picture at its size.
    box.showPicture(large, true);
    QCOMPARE(box.shown().size(), QSize(24, 24));
}

void SettingsWindowTest::closeBoxHidesWithQuickStartOnly() {
    {
        Program p(true, "quick_start=1\r\n");
        QVERIFY(p.controller().options().quickStart);
        p.pc()->setCurrentIndex(2);
        p.window->close();
        // processEvents() doesn't carry out deferred deletes at this level, so they are sent
        // explicitly. The window must survive this here, and must be gone after the same call in
        // the second block.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!p.window.isNull());
        QVERIFY(!p.window->isVisible());
        // Besides being hidden, the window is moved so far left that its full width lies beyond
        // the screen's origin.
        QVERIFY(p.window->x() < -p.window->width());
        // Nothing of the sections view was given up.
        QCOMPARE(p.controller().document().sections().currentIndex, std::optional<std::size_t>(2));
    }
    {
        Program p;
        p.pc()->setCurrentIndex(2);
        p.window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without quick start, closing destroys the window, which the QPointer shows by turning
        // null.
        QVERIFY(p.window.isNull());
        const std::string ini =
            storage::readWholeFile(p.fake.folder.path() / "Setting.ini").value_or("");
        // Tab 2 was current at closing, so its section name, Web, is what the ini file remembers.
        QVERIFY(ini.find("sec_active_caption=Web") != std::string::npos);
    }
}

// Off while the delete lets events run, and shown on again without another refresh.
void SettingsWindowTest::deletingASectionLeavesTheSectionsMenuAndTheDeleteButtonOn() {
    Program p;
    fakes::ScriptedDialogs::Answer yes;
    yes.button = platform::answers::kYes;
    // Deleting asks first, so the yes has to be queued before the command runs.
    p.fake.dialogs.answers.push_back(yes);
    p.controller().runCommand(Command::DeleteSection);
    // Three sections less the deleted one. The menu and button below are read as the command left
    // them, with no refresh or menu opening in between.
    QCOMPARE(p.pc()->count(), 2);
    QVERIFY(p.window->topMenu(TopMenu::Sections)->menuAction()->isEnabled());
    QVERIFY(p.child("sbDeleteAll")->isEnabled());
}

void SettingsWindowTest::itemIconsFollowTheSectionType() {
    // Called before the expected pictures are taken, as no Program has started yet.
    qtdesktop::ensureIconTheme();
    const QIcon none = qtdesktop::builtInIcon(0);
    const QIcon folder = qtdesktop::builtInIcon(4);
    const QIcon globe = qtdesktop::builtInIcon(5);
    // The checks below mean something only if these pictures differ from one another.
    QVERIFY(!samePicture(none, globe) && !samePicture(none, folder));
    Program p;
    // Each list shows its section's pictures: an address in the files section gets no globe,
    // a folder in the websites section no folder picture.
    auto& sections = p.controller().document().sections();
    // The added items come last in their lists: "Site" is row 3 of Tools, after the divider and
    // "Old editor", and "Folder" is row 1 of Web.
    sections.sections[0].items.push_back({"Site", "http://example.org", true});
    sections.sections[2].items.push_back({"Folder", "/usr", true});
    p.window->refresh();
    QTabBar* bar = p.pc()->tabBar();
    // A section gets its icons when its tab is shown, so each tab is visited, and runQueued() lets
    // the later part of its icons arrive. Tools is current at the start and comes last, so each
    // click really changes the tab.
    for (int tab : {2, 1, 0}) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        runQueued();
    }

    const widgets::LinkListWidget* tools = listOf(p, 0);
    QVERIFY(tools->topLevelItem(1)->icon(0).isNull()); // the divider
    // Row 2 links to a missing file and row 3 to a web address; in a files section both show the
    // empty picture.
    QVERIFY(samePicture(tools->topLevelItem(2)->icon(0), none));
    QVERIFY(samePicture(tools->topLevelItem(3)->icon(0), none));
    // The excluded folder section's items keep the plain folder picture.
    QVERIFY(samePicture(listOf(p, 1)->topLevelItem(0)->icon(0), folder));
    QVERIFY(samePicture(listOf(p, 2)->topLevelItem(0)->icon(0), globe));
    QVERIFY(samePicture(listOf(p, 2)->topLevelItem(1)->icon(0), none));

    // Retyping the websites section to e-mail repaints its icons by the new rule.
    sections.sections[2].type = model::SectionType::Email;
    sections.sections[2].items.push_back({"Anna", "anna@example.org", true});
    // The type was changed directly in the model, so the new pictures have to be asked for. Tools
    // is the current tab here, yet the Web section's list is repainted.
    p.controller().document().iconRefresh(2);
    runQueued();
    // The web address loses its globe under the e-mail rule, while the mail address added as row 2
    // gets the mail section's own picture.
    QVERIFY(samePicture(listOf(p, 2)->topLevelItem(0)->icon(0), none));
    QVERIFY(samePicture(listOf(p, 2)->topLevelItem(2)->icon(0), qtdesktop::builtInIcon(6)));
}

void SettingsWindowTest::iconRefreshShowsAThirdFirstAndStopsWhenTheTabChanges() {
    Program p;
    auto& sections = p.controller().document().sections();
    std::vector<model::LinkItem> many;
    for (int i = 0; i < 30; ++i)
        many.push_back(
            {"Page " + std::to_string(i), "http://example.org/" + std::to_string(i), true});
    sections.sections[2].items = many;
    p.window->refresh();
    // The state after the first step: 11 of the 30 rows, numbers 0 to 10, have an icon. That is
    // one more than 30 / 3 = 10.
    std::vector<bool> firstThird(30, false);
    std::fill(firstThird.begin(), firstThird.begin() + 11, true);

    auto* web = listOf(p, 2);
    QCOMPARE(rowsWithIcons(*web), std::vector<bool>(30, false)); // not shown yet

    // A third of the icons at once; another tab before the rest came stops the refresh.
    p.window->refreshItemIcons(2);
    QCOMPARE(rowsWithIcons(*web), firstThird);
    // The tab changes before the queued rest can run. What stops the refresh is the change itself,
    // not that Web is in the background: the second refresh below completes with Archive as the
    // current tab.
    p.pc()->setCurrentIndex(1);
    runQueued();
    QCOMPARE(rowsWithIcons(*web), firstThird);
    // The tab switched to loads its own icons; Archive has one item.
    QCOMPARE(rowsWithIcons(*listOf(p, 1)), std::vector<bool>{true});

    // Undisturbed, the rest follows once the pending events have run.
    p.window->refreshItemIcons(2);
    QCOMPARE(rowsWithIcons(*web), firstThird);
    runQueued();
    QCOMPARE(rowsWithIcons(*web), std::vector<bool>(30, true));
}

void SettingsWindowTest::findDialogIsModelessAndFindsInLaterSections() {
    Program p;
    p.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.window));
    p.key(Qt::Key_F, Qt::ControlModifier);
    // The dialog is a child of the window and is only hidden when closed, so this pointer stays
    // good for the second Ctrl+F below.
    auto* find = p.window->findChild<gui::FindDialog*>("findDialog");
    QVERIFY(find != nullptr);
    QVERIFY(find->isVisible());
    QVERIFY(!find->isModal());
    QCOMPARE(find->windowTitle(), QStringLiteral("Find"));
    auto* text = find->findChild<QLineEdit*>("findText");
    QVERIFY(text != nullptr);

    // A piece of a link, in another letter case, found from the first section on.
    text->setText(QStringLiteral("EXAMPLE.c"));
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(p.controller().document().sections().currentIndex, std::optional<std::size_t>(2));
    QCOMPARE(p.pc()->currentIndex(), 2);
    QVERIFY(!find->isVisible());
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Find - [EXAMPLE.c]"));
    QCOMPARE(p.window->itemSelection().selected, std::vector<std::size_t>{0});

    // F3 goes on after the match and ends at the last section without wrapping round.
    p.key(Qt::Key_F3);
    QCOMPARE(p.pc()->currentIndex(), 2);
    QCOMPARE(p.window->findChild<QLabel*>("panel2")->text(),
             QStringLiteral("The end.  Searching for is stopped."));
    // The title names the search only while it is going on, so it has to change back when the
    // search ends.
    QVERIFY(!p.window->windowTitle().startsWith(QStringLiteral("Find")));

    // Cancel closes the dialog and leaves the sections as they were; the text is offered again.
    p.key(Qt::Key_F, Qt::ControlModifier);
    QVERIFY(find->isVisible());
    QCOMPARE(text->text(), QStringLiteral("EXAMPLE.c"));
    // The old text comes back selected, so typing replaces it.
    QCOMPARE(text->selectedText(), text->text());
    QTest::mouseClick(find->findChild<QPushButton*>("cancel"), Qt::LeftButton);
    QVERIFY(!find->isVisible());
    QCOMPARE(p.pc()->currentIndex(), 2);
}

void SettingsWindowTest::filesDroppedOnTheWindowBecomeLinksOfTheCurrentSection() {
    Program p;
    // The blank in the name is encoded in the URL and must come out as a blank again in the link.
    const fs::path file = p.fake.folder.path() / "dropped file.txt";
    storage::writeFileAtomically(file, "x");
    // The events hold just a pointer to this data, so it has to outlive both of them.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.window, &drop);
    QVERIFY(drop.isAccepted());
    // Waits for the count, as the links may be added after the drop event has returned. Three
    // rows, the divider included, become four, so the new link is row 3.
    QTRY_COMPARE(listOf(p, 0)->topLevelItemCount(), 4);
    QCOMPARE(listOf(p, 0)->topLevelItem(3)->text(0), QString::fromStdString(file.string()));
    QCOMPARE(p.controller().document().sections().sections[0].items[3].link, file.string());
}

void SettingsWindowTest::itemPopupConvertsNamesAndSavesTheSelectionInALinkFile() {
    Program p;
    widgets::LinkListWidget* tools = listOf(p, 0);
    p.window->setItemSelection({{0}, 0}); // "Notes", a file under a bare name
    QStringList offered;
    QString pick = QStringLiteral("Full file path");
    // The hook reads pick by reference, so changing pick later makes the same hook choose another
    // entry. If no entry has that text it returns null and nothing is chosen.
    p.window->setPopupHook([&](QMenu& menu) -> QAction* {
        offered.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            offered << action->text();
            if (action->text() == pick)
                chosen = action;
        }
        return chosen;
    });
    // Does what a right click on the list would. The chosen command has ended when the signal
    // returns, so the name can be checked at once.
    emit tools->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(offered.contains(QStringLiteral("Save in link file...")));
    // "Notes" is already a bare name, so the conversion to one isn't offered.
    QVERIFY(!offered.contains(QStringLiteral("Only file name")));
    const std::string notes = (p.fake.folder.path() / "notes.txt").string();
    QCOMPARE(p.controller().document().sections().sections[0].items[0].name, notes);
    QCOMPARE(tools->topLevelItem(0)->text(0), QString::fromStdString(notes));

    // Ctrl+S's entry writes the selection through the save dialog.
    const fs::path out = p.fake.folder.path() / "exported.txt";
    DialogDriver driver;
    driver.onShow([&out](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // Inside the handler a failing QVERIFY leaves just this lambda, and the dialog is then not
        // accepted here.
        QVERIFY(files != nullptr);
        QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
        files->selectFile(QString::fromStdString(out.string()));
        dialog->accept();
    });
    pick = QStringLiteral("Save in link file...");
    // Rows 0 and 2 are selected; the divider between them is left out.
    p.window->setItemSelection({{0, 2}, 0});
    emit tools->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(driver.shown, 1);
    // A blank line closes each entry. The first item's name was turned into its full path and now
    // equals its link, so it takes one line, while "Old editor" takes one for the name and one for
    // the link.
    QCOMPARE(storage::readWholeFile(out).value_or(""),
             notes + "\r\n\r\nOld editor\r\n/gone/ed\r\n\r\n");
}

void SettingsWindowTest::importedLinksAreMovedIntoASectionFromTheLinkListWindow() {
    Program p;
    const fs::path in = p.fake.folder.path() / "links.txt";
    // Two entries of a name line and a link line. The second link differs from the one Web already
    // holds by letter case alone.
    storage::writeFileAtomically(
        in, "Site\r\nhttp://example.net\r\n\r\nOther\r\nhttp://EXAMPLE.com\r\n");
    QStringList shownRows;
    QStringList moveTargets;
    DialogDriver driver;
    // One handler serves both dialogs of the command and tells them apart by type: the file dialog
    // comes first, then the window with the links read.
    driver.onShow([&](QDialog* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            QCOMPARE(files->fileMode(), QFileDialog::ExistingFiles);
            files->selectFile(QString::fromStdString(in.string()));
            dialog->accept();
            return;
        }
        auto* window = dynamic_cast<gui::LinkListDialog*>(dialog);
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("New links"));
        QVERIFY(!window->list().topLevelItem(0)->icon(0).isNull());
        for (int i = 0; i < window->list().topLevelItemCount(); ++i)
            shownRows << window->list().topLevelItem(i)->text(0);
        window->list().selectAll();
        // Filled by the dialog but never shown, so its entries can be read and triggered without a
        // popup.
        QMenu menu;
        window->fillPopupMenu(menu);
        QMenu* moveIn = menu.actions().value(0)->menu();
        QVERIFY(moveIn != nullptr);
        for (QAction* action : moveIn->actions())
            moveTargets << action->text();
        moveIn->actions().value(2)->trigger();           // "Web"
        QCOMPARE(window->list().topLevelItemCount(), 1); // example.com is there already
        // Ends the link window; runCommand() below returns after both dialogs have closed.
        window->accept();
    });
    p.controller().runCommand(Command::LinkTextFile);
    QCOMPARE(driver.shown, 2);
    // The link the section holds already was offered for its new name, and refused.
    QCOMPARE(p.fake.dialogs.shown.size(), std::size_t{1});
    QCOMPARE(p.fake.dialogs.shown[0].kind, std::string("AskWithButtons"));
    QCOMPARE(shownRows, (QStringList{QStringLiteral("Site"), QStringLiteral("Other")}));
    QCOMPARE(moveTargets, (QStringList{QStringLiteral("Tools"), QStringLiteral("Archive"),
                                       QStringLiteral("Web")}));
    const auto& web = p.controller().document().sections().sections[2].items;
    // One link was there before and one of the two was moved in: 1 + 1 = 2.
    QCOMPARE(web.size(), std::size_t{2});
    QCOMPARE(web[1].link, std::string("http://example.net"));
    QCOMPARE(listOf(p, 2)->topLevelItemCount(), 2);
}

void SettingsWindowTest::searchSystemsWindowEditsLoadsAndSavesTheList() {
    Program p(true, "[Search_system]\r\nWeb=https://search.example/?q=\r\n");
    const fs::path more = p.fake.folder.path() / "more.txt";
    // Lines starting with "*" are passed over, so this file adds one system, not two.
    storage::writeFileAtomically(more, "*skipped\r\nMaps=https://maps.example/?q=\r\n");
    fakes::ScriptedDialogs::Answer reserved;
    // The name isn't taken as it is: it reaches the list as "All systems1".
    reserved.value1 = "All systems";
    reserved.value2 = "https://all.example/?q=";
    p.fake.dialogs.answers.push_back(reserved);
    QStringList rows;
    DialogDriver driver;
    driver.onShow([&](QDialog* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            files->selectFile(QString::fromStdString(more.string()));
            dialog->accept();
            return;
        }
        auto* window = dynamic_cast<gui::SearchSystemsDialog*>(dialog);
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Search systems"));
        QTreeWidget& list = window->list();
        QCOMPARE(list.headerItem()->text(0), QStringLiteral("Name"));
        QCOMPARE(list.headerItem()->text(1), QStringLiteral("Command"));
        // The one system from the ini file.
        QCOMPARE(list.topLevelItemCount(), 1);
        window->findChild<QPushButton*>(QStringLiteral("Add"))->click();
        // Opens the file dialog while this handler is still running for the outer window. The
        // handler is entered a second time, takes its first branch and returns here.
        window->findChild<QPushButton*>(QStringLiteral("Load"))->click();
        // One system from the ini file, one added and one loaded: 1 + 1 + 1 = 3.
        QCOMPARE(list.topLevelItemCount(), 3);
        // Delete removes the selected first row; F2 saves; Close ends the window.
        list.topLevelItem(0)->setSelected(true);
        QTest::keyClick(window, Qt::Key_Delete);
        // The rows are copied while the dialog exists and compared after the command has ended.
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            rows << list.topLevelItem(i)->text(0) + QLatin1Char('=') +
                        list.topLevelItem(i)->text(1);
        QTest::keyClick(window, Qt::Key_F2);
        window->findChild<QPushButton*>(QStringLiteral("Close"))->click();
    });
    p.controller().runCommand(Command::SearchSystem);
    QCOMPARE(driver.shown, 2);
    QVERIFY(!driver.leftOpen);
    QCOMPARE(rows, (QStringList{QStringLiteral("All systems1=https://all.example/?q="),
                                QStringLiteral("Maps=https://maps.example/?q=")}));
    // Read from disk after the command, so this shows that F2 really wrote the edited list: the
    // two remaining systems, in the order of their rows.
    const storage::IniFile ini(p.fake.folder.path() / "Setting.ini");
    QCOMPARE(websearch::readSearchSystems(ini).size(), std::size_t{2});
    QCOMPARE(websearch::readSearchSystems(ini)[0].name, std::string("All systems1"));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
