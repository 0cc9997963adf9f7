// Type to search in the launch menu's top level, with the real QMenu on the offscreen platform.

#include "core/launcher/launch_menu_builder.h"
#include "gui/corner/launch_menu_search.h"
#include "gui/corner/menu_mirror.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QWidgetAction>
#include <QtTest>
#include <fstream>
#include <functional>

using namespace varnimo;
using model::SectionType;

namespace {

const std::string kBullet = "\xE2\x80\xA2";

struct Menu {
    fakes::FakeServices fake;
    fakes::NullLauncherView view;
    launcher::Launcher launcher{fake.services, view};
    std::unique_ptr<gui::MenuMirror> mirror;
    gui::LaunchMenuSearch* search = nullptr;

    // With `sites` more links, "Site 1" and on, in a section of their own.
    explicit Menu(int sites = 0) {
        launcher.startUp();
        for (const char* name : {"report1.txt", "report2.txt"})
            std::ofstream(fake.folder.path() / name) << name;
        model::SectionList list;
        list.sections = {
            {"Tools",
             SectionType::Files,
             true,
             {{"Report one", file("report1.txt"), true},
              {kBullet + "Report two", file("report2.txt"), true}}},
            {"Web", SectionType::Websites, true, {{"Debian news", "https://debian.org/", true}}},
        };
        if (sites > 0) {
            list.sections.push_back({"Sites", SectionType::Websites, true, {}});
            for (int i = 1; i <= sites; ++i)
                list.sections.back().items.push_back({"Site " + std::to_string(i),
                                                      "https://example.org/" + std::to_string(i),
                                                      true});
        }
        launcher::LaunchMenuSettings settings;
        settings.mark = kBullet;
        launcher::buildLaunchMenu(launcher.launchMenu(), list, settings, launcher.bestLinks());
        mirror = std::make_unique<gui::MenuMirror>(launcher, launcher::Launcher::MenuRoot::Launch);
        search = new gui::LaunchMenuSearch(mirror->menu(), launcher, nullptr);
        mirror->menu().popup(QPoint(10, 10));
        QTRY_VERIFY(mirror->menu().isVisible());
    }
    QMenu& menu() { return mirror->menu(); }
    std::string file(const char* name) const { return (fake.folder.path() / name).string(); }
    int visiblePlainEntries() {
        int n = 0;
        for (QAction* a : menu().actions())
            n += a->isVisible() && qobject_cast<QWidgetAction*>(a) == nullptr ? 1 : 0;
        return n;
    }
    QStringList shown() const {
        QStringList names;
        for (int i = 0; i < search->results()->count(); ++i)
            names << search->results()->item(i)->text();
        return names;
    }
};

} // namespace

class MenuSearchPanelTest : public QObject {
    Q_OBJECT
private slots:
    void typingOpensTheFieldWithTheMatches();
    void keysMoveClearAndLeave();
    void enterRunsTheChosenLink();
    void pastTheBestFiftyARowShowsTheRest();
    void eachOpeningIndexesTheMenuAsItIsThen();
};

void MenuSearchPanelTest::typingOpensTheFieldWithTheMatches() {
    Menu m;
    QVERIFY(m.visiblePlainEntries() > 0);
    // The links are indexed once the menu shows, before any key.
    QTRY_VERIFY(m.search->indexReady());
    QVERIFY(!m.search->active());
    QTest::keyClicks(&m.menu(), QStringLiteral("rep"));
    QVERIFY(m.search->active());
    QCOMPARE(m.search->field()->text(), QStringLiteral("rep"));
    QCOMPARE(m.visiblePlainEntries(), 0);
    QCOMPARE(m.shown(), (QStringList{QStringLiteral("Report one"), QStringLiteral("Report two")}));
    // The marked link shows without its mark and with its check.
    QCOMPARE(m.search->results()->item(1)->data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(!m.search->results()->item(0)->data(Qt::CheckStateRole).isValid());
    // Targets are searched too; no match says so, in a row that cannot be chosen.
    m.search->field()->setText(QStringLiteral("debian.org"));
    QCOMPARE(m.shown(), QStringList{QStringLiteral("Debian news")});
    m.search->field()->setText(QStringLiteral("zzz"));
    QCOMPARE(m.shown(), QStringList{QStringLiteral("No link matches")});
    QCOMPARE(m.search->results()->item(0)->flags(), Qt::NoItemFlags);
    QCOMPARE(m.search->results()->currentRow(), -1);
    QTest::keyClick(m.search->field(), Qt::Key_Down);
    QTest::keyClick(m.search->field(), Qt::Key_Return);
    QVERIFY(m.menu().isVisible());
    QVERIFY(m.fake.shell.calls.empty());
}

void MenuSearchPanelTest::pastTheBestFiftyARowShowsTheRest() {
    Menu m(60);
    QTest::keyClicks(&m.menu(), QStringLiteral("site"));
    QListWidget* rows = m.search->results();
    QCOMPARE(rows->count(), 51);
    QCOMPARE(rows->item(50)->text(), QStringLiteral("10 more links match: Enter shows them all"));
    // The keys reach it, and Enter there shows every match, on at the first that was not shown.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(m.search->field(), Qt::Key_PageDown);
    QCOMPARE(rows->currentRow(), 50);
    QTest::keyClick(m.search->field(), Qt::Key_Return);
    QCOMPARE(rows->count(), 60);
    QCOMPARE(m.search->hits().size(), std::size_t{60});
    QCOMPARE(rows->currentRow(), 50);
    QVERIFY(m.menu().isVisible());
    QVERIFY(m.fake.shell.calls.empty());
    // Another letter starts again from the best fifty.
    QTest::keyClick(m.search->field(), Qt::Key_Backspace);
    QCOMPARE(rows->count(), 51);
}

void MenuSearchPanelTest::eachOpeningIndexesTheMenuAsItIsThen() {
    Menu m;
    QTRY_VERIFY(m.search->indexReady());
    m.menu().hide();
    // A link added while the menu was closed is found at the next opening.
    // Beside "Debian news", wherever the menu keeps it.
    std::function<launcher::LaunchMenuItem*(launcher::LaunchMenuItem&)> holder =
        [&holder](launcher::LaunchMenuItem& menu) -> launcher::LaunchMenuItem* {
        for (auto& item : menu.items) {
            if (item.target == "https://debian.org/")
                return &menu;
            if (auto* found = holder(item))
                return found;
        }
        return nullptr;
    };
    launcher::LaunchMenuItem* web = holder(m.launcher.launchMenu().go());
    QVERIFY(web != nullptr);
    launcher::LaunchMenuItem added = web->items.at(0);
    added.caption = added.fullCaption = "Wiki pages";
    added.target = "https://wiki.example.org/";
    web->items.push_back(added);
    m.menu().popup(QPoint(10, 10));
    QTRY_VERIFY(m.menu().isVisible());
    QTRY_VERIFY(m.search->indexReady());
    QTest::keyClicks(&m.menu(), QStringLiteral("wiki"));
    QCOMPARE(m.shown(), QStringList{QStringLiteral("Wiki pages")});
}

void MenuSearchPanelTest::keysMoveClearAndLeave() {
    Menu m;
    QTest::keyClicks(&m.menu(), QStringLiteral("rep"));
    QLineEdit* field = m.search->field();
    QCOMPARE(m.search->results()->currentRow(), 0);
    QTest::keyClick(field, Qt::Key_Down);
    QCOMPARE(m.search->results()->currentRow(), 1);
    QTest::keyClick(field, Qt::Key_Down); // stays on the last
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(m.search->results()->currentRow(), 0);
    // Esc clears; the menu stays open in the search.
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(field->text().isEmpty());
    QVERIFY(m.menu().isVisible());
    QVERIFY(m.search->active());
    // Backspace on the empty field: the plain menu again.
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(!m.search->active());
    QVERIFY(m.visiblePlainEntries() > 0);
    QVERIFY(m.menu().isVisible());
    // And a second search, then Esc twice closes the menu.
    QTest::keyClicks(&m.menu(), QStringLiteral("d"));
    QVERIFY(m.search->active());
    QTest::keyClick(m.search->field(), Qt::Key_Escape);
    QTest::keyClick(m.search->field(), Qt::Key_Escape);
    QTRY_VERIFY(!m.menu().isVisible());
    QVERIFY(!m.search->active());
    QVERIFY(m.visiblePlainEntries() > 0);
}

void MenuSearchPanelTest::enterRunsTheChosenLink() {
    Menu m;
    QTest::keyClicks(&m.menu(), QStringLiteral("two"));
    QCOMPARE(m.shown(), QStringList{QStringLiteral("Report two")});
    QTest::keyClick(m.search->field(), Qt::Key_Return);
    QTRY_VERIFY(!m.menu().isVisible());
    QTRY_COMPARE(m.fake.shell.calls.size(), std::size_t{1});
    QCOMPARE(m.fake.shell.calls[0].target, m.file("report2.txt"));
    // As chosen in its section: it is now an executed action on top of the menu.
    QCOMPARE(m.launcher.launchMenu().items()[0].target, m.file("report2.txt"));
}

QTEST_MAIN(MenuSearchPanelTest)
#include "launch_menu_search_test.moc"
