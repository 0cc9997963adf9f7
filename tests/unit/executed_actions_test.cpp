/*
 * Checks the list of recently run links at the top of the launch menu, and how it survives a
 * restart. The actions stand newest first in front of a divider, and the four fixed items GO..., a
 * divider, Setting and Exit follow. Running a link changes the menu alone; saving writes the
 * actions to the [menu_often] section, oldest first, and loading puts each line on top of the one
 * before, which restores the order. Trimming and deleting take the menu and the ini file together.
 * A test gets its own folder and menu from the fixture.
 */
#include "core/launcher/executed_actions.h"
#include "core/storage/atomic_file.h"
#include "core/storage/ini_file.h"
#include "support/fake_services.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
namespace executed_actions_test {

using namespace varnimo;
using launcher::LaunchMenu;
using launcher::LaunchMenuItem;
using Names = std::vector<std::string>;

namespace {

// A runnable link as a section submenu holds it.
LaunchMenuItem sectionLink(const std::string& name, const std::string& target,
                           model::LinkKind kind = model::LinkKind::File,
                           launcher::MenuIcon icon = launcher::MenuIcon::notChosen()) {
    LaunchMenuItem item;
    item.caption = name;
    item.fullCaption = name;
    item.target = target;
    item.kind = kind;
    item.icon = icon;
    item.hint = name + "\n\r" + target;
    item.click = launcher::ClickKind::RunMenuItem;
    return item;
}

Names executedTargets(const LaunchMenu& launchMenu) {
    Names out;
    for (std::size_t i = 0; i < launchMenu.executedCount(); ++i)
        out.push_back(launchMenu.items()[i].target);
    return out;
}

Names captions(const LaunchMenu& launchMenu) {
    Names out;
    for (const auto& item : launchMenu.items())
        out.push_back(item.caption);
    return out;
}

// gtest builds a new fixture for every test, so the menu starts with its four fixed items, and
// Setting.ini does not exist until a test or a save writes it.
class ExecutedActions : public ::testing::Test {
protected:
    std::filesystem::path file() const { return m_dir.path() / "Setting.ini"; }
    void putFile(std::string_view bytes) const {
        // The write reports an error as a true value, hence ASSERT_FALSE. A failure here leaves
        // putFile but not the calling test, and ASSERT needs this function to return void.
        ASSERT_FALSE(storage::writeFileAtomically(file(), bytes));
    }
    // An absent file reads as "<missing>", so it cannot pass for an empty one, which is a valid
    // result after deleting.
    std::string fileBytes() const { return storage::readWholeFile(file()).value_or("<missing>"); }

    // Runs links from a section, oldest first.
    void run(const Names& targets, int remember = 25) {
        // The last target ends up on top. The default of 25 is more than these tests run, so
        // nothing drops out unless a test passes a smaller count.
        for (const auto& target : targets)
            launcher::addExecutedAction(m_launchMenu, sectionLink("name " + target, target),
                                        remember, 30);
    }

    fakes::TempFolder m_dir;
    LaunchMenu m_launchMenu;
};

} // namespace

TEST_F(ExecutedActions, NewestOnTopWithDividerAndItemFields) {
    EXPECT_EQ(launcher::goItemIndex(m_launchMenu), 0u);
    launcher::addExecutedAction(m_launchMenu,
                                sectionLink("Quarterly report draft", "/home/u/q.odt",
                                            model::LinkKind::File, launcher::MenuIcon::of(7)),
                                5, 10);
    launcher::addExecutedAction(
        m_launchMenu, sectionLink("Site", "http://x.org", model::LinkKind::Website), 5, 10);

    // A length of 10 keeps "Quarterly " with its blank and appends three dots; "Site" is shorter
    // and stays whole. The second action shares the divider that came with the first.
    EXPECT_EQ(captions(m_launchMenu),
              (Names{"Site", "Quarterly ...", "-", "GO...", "-", "Setting", "Exit"}));
    EXPECT_EQ(m_launchMenu.executedCount(), 2u);
    EXPECT_EQ(launcher::goItemIndex(m_launchMenu), 3u);
    const LaunchMenuItem& older = m_launchMenu.items()[1];
    EXPECT_EQ(older.fullCaption, "Quarterly report draft");
    EXPECT_EQ(older.target, "/home/u/q.odt");
    EXPECT_EQ(older.kind, model::LinkKind::File);
    EXPECT_EQ(older.icon, launcher::MenuIcon::of(7));
    EXPECT_EQ(older.click, launcher::ClickKind::RunMenuItem);
    EXPECT_EQ(launcher::findExecutedAction(m_launchMenu, "/home/u/q.odt"), 1u);
    EXPECT_EQ(launcher::findExecutedAction(m_launchMenu, "/HOME/u/q.odt"),
              std::nullopt); // case counts
}

TEST_F(ExecutedActions, RunningTheSameLinkTwiceLeavesOneOnTop) {
    run({"/a", "/b", "/a"});
    EXPECT_EQ(executedTargets(m_launchMenu), (Names{"/a", "/b"}));
    EXPECT_EQ(m_launchMenu.items().size(), 7u);
}

TEST_F(ExecutedActions, AddFollowsTheRememberCountAndWhereTheItemComesFrom) {
    struct Row {
        const char* what;
        int remember;
        std::function<void(LaunchMenu&, int)> act;
        Names expected;
    };
    const auto fromSection = [](const char* target) {
        return [target](LaunchMenu& m, int remember) {
            launcher::addExecutedAction(m, sectionLink("x", target), remember, 30);
        };
    };
    const auto fromMenu = [](std::size_t index) {
        return [index](LaunchMenu& m, int remember) {
            launcher::addExecutedAction(m, m.items()[index], remember, 30);
        };
    };
    // The rows start from /c, /b, /a. A target already listed is moved, so nothing is lost. A new
    // one takes out the entry at the position given by the count, if there is one, and no other:
    // with 2 remembered, /b goes and /a behind it stays, giving /d, /c, /a.
    const Row rows[] = {
        {"new link, list full: the oldest goes", 3, fromSection("/d"), {"/d", "/c", "/b"}},
        {"oldest executed action moves up, none lost", 3, fromMenu(2), {"/a", "/c", "/b"}},
        {"section link with an executed target moves it", 3, fromSection("/b"), {"/b", "/c", "/a"}},
        {"the newest itself: nothing", 3, fromMenu(0), {"/c", "/b", "/a"}},
        {"more than remembered: position 2 goes", 2, fromSection("/d"), {"/d", "/c", "/a"}},
        {"room left: nothing goes", 4, fromSection("/d"), {"/d", "/c", "/b", "/a"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LaunchMenu m;
        for (const char* t : {"/a", "/b", "/c"})
            launcher::addExecutedAction(m, sectionLink(std::string("name ") + t, t), 25, 30);
        row.act(m, row.remember);
        Names got;
        for (std::size_t i = 0; i < m.executedCount(); ++i)
            got.push_back(m.items()[i].target);
        EXPECT_EQ(got, row.expected);
        // The divider and the four fixed items make the 5.
        EXPECT_EQ(m.items().size(), row.expected.size() + 5);
        EXPECT_EQ(m.items()[row.expected.size()].caption, "-");
    }
}

TEST_F(ExecutedActions, ChoosingTheNewestKeepsItsCaption) {
    launcher::addExecutedAction(m_launchMenu, sectionLink("Quarterly report draft", "/q"), 5, 30);
    // The length is now 10, so adding the item afresh would give "Quarterly ..."; the whole
    // caption shows that choosing the newest changes nothing.
    launcher::addExecutedAction(m_launchMenu, m_launchMenu.items()[0], 5, 10);
    EXPECT_EQ(m_launchMenu.items()[0].caption, "Quarterly report draft");
    EXPECT_EQ(m_launchMenu.executedCount(), 1u);
}

TEST_F(ExecutedActions, RememberThreeKeepsTheNewestThreeAndTrimToOneKeepsTheNewest) {
    run({"/1", "/2", "/3", "/4"}, 3);
    EXPECT_EQ(executedTargets(m_launchMenu), (Names{"/4", "/3", "/2"}));
    storage::IniFile ini(file());
    // With the option on, a lower count shortens the menu only: /4 stays, /3 and /2 go. With the
    // option off the section is erased as well, as a later test shows.
    launcher::trimExecutedActions(m_launchMenu, ini, true, 1);
    EXPECT_EQ(executedTargets(m_launchMenu), Names{"/4"});
    EXPECT_EQ(m_launchMenu.items().size(), 6u);
    EXPECT_FALSE(std::filesystem::exists(file())); // the file waits for shutdown
}

TEST_F(ExecutedActions, TheExampleLineIsWrittenAndReadByteExact) {
    // The leading 1 is the kind, File. In the name =, [ and ] are replaced by marks ending in 0, 1
    // and 2, so the first plain = ends the key. The target keeps its = but has its brackets
    // replaced too.
    const std::string line = "1a*/*\\*0b */*\\*1x*/*\\*2=C:\\Data\\a=b */*\\*1x*/*\\*2.txt";
    launcher::addExecutedAction(
        m_launchMenu, sectionLink("a=b [x]", "C:\\Data\\a=b [x].txt", model::LinkKind::File), 5,
        30);
    storage::IniFile ini(file());
    launcher::saveExecutedActions(m_launchMenu, ini);
    EXPECT_EQ(fileBytes(), "[menu_often]\r\n" + line + "\r\n");

    LaunchMenu loaded;
    launcher::loadExecutedActions(loaded, storage::IniFile(file()), 30);
    ASSERT_EQ(loaded.executedCount(), 1u);
    EXPECT_EQ(loaded.items()[0].fullCaption, "a=b [x]");
    EXPECT_EQ(loaded.items()[0].target, "C:\\Data\\a=b [x].txt");
    EXPECT_EQ(loaded.items()[0].kind, model::LinkKind::File);
}

TEST_F(ExecutedActions, RoundTripThroughTheFileKeepsOrderKindsAndOddCharacters) {
    // The name "-" is also what a divider shows. The file keeps it as it is, and the loaded action
    // is called "--", which tells it from a divider.
    launcher::addExecutedAction(m_launchMenu, sectionLink("-", "/tmp/dash", model::LinkKind::File),
                                5, 30);
    launcher::addExecutedAction(
        m_launchMenu, sectionLink("a=b", "http://x.org/?q=1&r=[2]", model::LinkKind::Website), 5,
        30);
    launcher::addExecutedAction(
        m_launchMenu,
        sectionLink("[dir]", "/home/u/[dir]/", model::LinkKind::Folder, launcher::MenuIcon::of(4)),
        5, 30);
    launcher::addExecutedAction(m_launchMenu,
                                sectionLink("Bob", "bob@x.org", model::LinkKind::Email), 5, 30);
    {
        storage::IniFile ini(file());
        launcher::saveExecutedActions(m_launchMenu, ini);
    }
    // The lines run from the oldest action to the newest, and the first digit is the kind: 1 file,
    // 2 folder, 3 website, 4 email. Icons are not written, so the one given to the folder is gone
    // after loading.
    EXPECT_EQ(fileBytes(), "[menu_often]\r\n"
                           "1-=/tmp/dash\r\n"
                           "3a*/*\\*0b=http://x.org/?q=1&r=*/*\\*12*/*\\*2\r\n"
                           "2*/*\\*1dir*/*\\*2=/home/u/*/*\\*1dir*/*\\*2/\r\n"
                           "4Bob=bob@x.org\r\n");

    LaunchMenu loaded;
    launcher::loadExecutedActions(loaded, storage::IniFile(file()), 30);
    EXPECT_EQ(executedTargets(loaded),
              (Names{"bob@x.org", "/home/u/[dir]/", "http://x.org/?q=1&r=[2]", "/tmp/dash"}));
    EXPECT_EQ(captions(loaded),
              (Names{"Bob", "[dir]", "a=b", "--", "-", "GO...", "-", "Setting", "Exit"}));
    EXPECT_EQ(loaded.items()[3].fullCaption, "--");
    EXPECT_EQ(loaded.items()[1].kind, model::LinkKind::Folder);
    EXPECT_EQ(loaded.items()[1].icon,
              launcher::MenuIcon::notChosen()); // chosen when the menu is shown
    EXPECT_EQ(loaded.items()[1].click, launcher::ClickKind::RunMenuItem);
}

TEST_F(ExecutedActions, RememberOneSurvivesARestart) {
    run({"/a", "/b"}, 1);
    {
        storage::IniFile ini(file());
        launcher::saveExecutedActions(m_launchMenu, ini);
    }
    LaunchMenu loaded;
    launcher::loadExecutedActions(loaded, storage::IniFile(file()), 30);
    EXPECT_EQ(executedTargets(loaded), Names{"/b"});
    EXPECT_EQ(loaded.items().size(), 6u);
}

TEST_F(ExecutedActions, LoadShortensWithTheGivenLengthAndSkipsLinesWithoutAKind) {
    // Only 1 to 4 are kinds, so the lines starting with 0, 5 and x are skipped, as are the one
    // without = and the one behind a semicolon. The last line has a kind but no name and no
    // target; it still counts, and being last it lands on top.
    putFile("[menu_often]\r\n"
            "0zero=/0\r\n"
            "5five=/5\r\n"
            "xnone=/x\r\n"
            "no separator\r\n"
            ";1comment=/c\r\n"
            "2Quarterly report draft=/q\r\n"
            "4=\r\n");
    launcher::loadExecutedActions(m_launchMenu, storage::IniFile(file()), 10);
    EXPECT_EQ(executedTargets(m_launchMenu), (Names{"", "/q"}));
    EXPECT_EQ(m_launchMenu.items()[1].caption, "Quarterly ...");
    EXPECT_EQ(m_launchMenu.items()[1].kind, model::LinkKind::Folder);
}

TEST_F(ExecutedActions, NoValidLineShowsTheDividerAloneAndSavingEmptiesTheSection) {
    putFile("[menu_often]\r\n0a=/a\r\n9b=/b\r\n[menu]\r\nadd_remember=3\r\n");
    storage::IniFile ini(file());
    // Loading adds the divider even when no line is valid, so GO... moves to index 1 with no
    // action before it.
    launcher::loadExecutedActions(m_launchMenu, ini, 30);
    EXPECT_EQ(captions(m_launchMenu), (Names{"-", "GO...", "-", "Setting", "Exit"}));
    EXPECT_EQ(m_launchMenu.executedCount(), 0u);
    EXPECT_EQ(launcher::goItemIndex(m_launchMenu), 1u);

    // After a load that found nothing valid, saving erases the section, whereas a menu that was
    // never loaded leaves it alone. Other sections stay.
    launcher::saveExecutedActions(m_launchMenu, ini);
    EXPECT_EQ(fileBytes(), "[menu]\r\nadd_remember=3\r\n");

    // The divider is reused, not doubled.
    launcher::addExecutedAction(m_launchMenu, sectionLink("a", "/a"), 5, 30);
    EXPECT_EQ(captions(m_launchMenu), (Names{"a", "-", "GO...", "-", "Setting", "Exit"}));
}

TEST_F(ExecutedActions, LoadingIntoAMenuThatHasExecutedActionsChangesNothing) {
    putFile("[menu_often]\r\n1a=/a\r\n");
    run({"/b"});
    // Loading is for a menu without executed actions: /a from the file is neither added nor put in
    // place of /b.
    launcher::loadExecutedActions(m_launchMenu, storage::IniFile(file()), 30);
    EXPECT_EQ(executedTargets(m_launchMenu), Names{"/b"});
    EXPECT_EQ(m_launchMenu.items().size(), 6u);
}

TEST_F(ExecutedActions, NamesDifferingOnlyInCaseShareOneLineWithTheNewerTarget) {
    launcher::addExecutedAction(m_launchMenu,
                                sectionLink("Notes", "/a/notes.txt", model::LinkKind::File), 5, 30);
    launcher::addExecutedAction(m_launchMenu,
                                sectionLink("Other", "/other", model::LinkKind::Folder), 5, 30);
    launcher::addExecutedAction(m_launchMenu,
                                sectionLink("NOTES", "/b/NOTES.txt", model::LinkKind::File), 5, 30);
    launcher::addExecutedAction(m_launchMenu,
                                sectionLink("notes", "/c/notes", model::LinkKind::Folder), 5,
                                30); // other kind: own key
    storage::IniFile ini(file());
    launcher::saveExecutedActions(m_launchMenu, ini);
    // The key is kind plus name, compared without case. "NOTES" meets the key of "Notes", so it
    // replaces the target but keeps the older spelling and the first place. Four actions become
    // three lines, and after loading /b/NOTES.txt is the oldest.
    EXPECT_EQ(fileBytes(), "[menu_often]\r\n"
                           "1Notes=/b/NOTES.txt\r\n"
                           "2Other=/other\r\n"
                           "2notes=/c/notes\r\n");
    LaunchMenu loaded;
    launcher::loadExecutedActions(loaded, ini, 30);
    EXPECT_EQ(executedTargets(loaded), (Names{"/c/notes", "/other", "/b/NOTES.txt"}));
}

TEST_F(ExecutedActions, SavingWithoutExecutedActionsLeavesTheSectionAlone) {
    const std::string before = "[menu_often]\r\n1x=/x\r\n";
    putFile(before);
    storage::IniFile ini(file());
    launcher::saveExecutedActions(m_launchMenu, ini);
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(ExecutedActions, SavingReplacesTheWholeSection) {
    putFile("[menu_often]\r\n1old=/old\r\n3gone=http://gone\r\n");
    run({"/new"});
    storage::IniFile ini(file());
    // Keys without a new value go too; merging would keep 1old and 3gone.
    launcher::saveExecutedActions(m_launchMenu, ini);
    EXPECT_EQ(fileBytes(), "[menu_often]\r\n1name /new=/new\r\n");
}

TEST_F(ExecutedActions, TrimWithTheOptionOffRemovesThemFromMenuAndFile) {
    putFile("[menu_often]\r\n1a=/a\r\n[menu]\r\nadd_remember=5\r\n");
    storage::IniFile ini(file());
    launcher::loadExecutedActions(m_launchMenu, ini, 30);
    run({"/b"});
    ASSERT_EQ(m_launchMenu.executedCount(), 2u);

    launcher::trimExecutedActions(m_launchMenu, ini, true, 5); // within the count: nothing
    EXPECT_EQ(m_launchMenu.executedCount(), 2u);
    // With the option off the count no longer matters: actions, divider and section go at once,
    // without waiting for a save.
    launcher::trimExecutedActions(m_launchMenu, ini, false, 5);
    EXPECT_EQ(captions(m_launchMenu), (Names{"GO...", "-", "Setting", "Exit"}));
    EXPECT_EQ(fileBytes(), "[menu]\r\nadd_remember=5\r\n");
}

TEST_F(ExecutedActions, TrimAndDeleteWithoutExecutedActionsLeaveTheFileAlone) {
    const std::string before = "[menu_often]\r\n1a=/a\r\n";
    putFile(before);
    storage::IniFile ini(file());
    // Neither call touches the file if the menu holds no executed actions, so lines not yet loaded
    // survive.
    launcher::trimExecutedActions(m_launchMenu, ini, false, 5);
    launcher::deleteExecutedActions(m_launchMenu, ini);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(m_launchMenu.items().size(), 4u);
}

TEST_F(ExecutedActions, DeleteRemovesThemAndTheDividerAndErasesTheSection) {
    putFile("[menu_often]\r\n1a=/a\r\n2b=/b\r\n");
    storage::IniFile ini(file());
    launcher::loadExecutedActions(m_launchMenu, ini, 30);
    ASSERT_EQ(m_launchMenu.executedCount(), 2u);
    launcher::deleteExecutedActions(m_launchMenu, ini);
    EXPECT_EQ(captions(m_launchMenu), (Names{"GO...", "-", "Setting", "Exit"}));
    EXPECT_EQ(launcher::goItemIndex(m_launchMenu), 0u);
    // The section was all there was, so the file ends up empty but still exists; otherwise this
    // would read "<missing>".
    EXPECT_EQ(fileBytes(), "");
}

} // namespace executed_actions_test
} // namespace
