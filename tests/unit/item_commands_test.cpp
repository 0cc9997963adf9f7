// The Items menu and the item list: when the entries may be chosen and what they do.

#include "core/model/sections.h"
#include "core/platform/hot_keys.h"
#include "settings_fixture.h"
#include "support/scripted_dialogs.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace item_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;

class ItemsMenuRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ItemsMenuRules, EntryFollowsItsRule) {
    expectRule(GetParam());
}

// AddDivider may be chosen as soon as there is a section, even one without items. The command then
// leaves the empty list alone, which ItemDivider checks further down.
INSTANTIATE_TEST_SUITE_P(Cases, ItemsMenuRules,
                         ::testing::Values(RuleCase{"RunWithoutSection", noSetup, TopMenu::Items,
                                                    Command::RunItem, false},
                                           RuleCase{"AddDividerWithEmptySection", emptySection,
                                                    TopMenu::Items, Command::AddDivider, true}),
                         ruleName);

TEST(SettingsFrameMenus, RulesFollowChangesBetweenOpenings) {
    Fixture f;
    f.start();
    EXPECT_FALSE(enabledAfterRefresh(f, TopMenu::Items, Command::DeleteItem));
    toolsWithItem(f);
    EXPECT_TRUE(enabledAfterRefresh(f, TopMenu::Items, Command::DeleteItem));
    // Clears the document directly and not through a command, so the entry has to be judged by the
    // document's state at the time of the refresh.
    f.controller->document().sections().clear();
    EXPECT_FALSE(enabledAfterRefresh(f, TopMenu::Items, Command::DeleteItem));
}

namespace {

using model::LinkItem;
using model::SectionType;
namespace answers = platform::answers;

// Builds items n0, n1, ... with the links /l0, /l1, ..., all of them included. The tests lean on
// this numbering: the names show where an item went, and a test that needs a duplicate uses /l0 or
// /l1.
std::vector<LinkItem> links(std::size_t n) {
    std::vector<LinkItem> items;
    for (std::size_t i = 0; i < n; ++i)
        items.push_back({"n" + std::to_string(i), "/l" + std::to_string(i), true});
    return items;
}

// Reduces a section to its names, so that an order can be compared at a glance. A divider appears
// as "-".
std::vector<std::string> names(const model::Section& s) {
    std::vector<std::string> out;
    for (const LinkItem& i : s.items)
        out.push_back(i.name);
    return out;
}

// There is no check for a missing section, so a test has to add one first. addSection makes the
// new section the current one. The reference leads into the document itself, and several tests
// change the items through it.
model::Section& current(Fixture& f) {
    return *f.controller->document().sections().current();
}

// For the actions that are called with arguments here and not through runCommand: the end of a
// name edit, a drop, a move into another section and the popup's states.
settings::ItemCommands& items(Fixture& f) {
    return f.controller->itemCommands();
}

// An answer that only presses a button. Tests that type into a dialog fill value1 and value2
// themselves.
fakes::ScriptedDialogs::Answer button(int b) {
    fakes::ScriptedDialogs::Answer a;
    a.button = b;
    return a;
}

// Starts the fixture on construction, for tests that have nothing to prepare before the start.
// Each test adds its own sections afterwards.
struct Started : Fixture {
    Started() { start(); }
};

} // namespace

struct AddFilesCase {
    const char* name;
    std::size_t links;
    std::size_t dividers;
    // Number of paths the scripted file dialog returns. None at all is how a cancelled dialog
    // looks.
    std::size_t chosen;
    std::size_t expectedLinks;
    // Stands for the message and the beep together: both are expected when it is set, and neither
    // when it is not.
    bool limitShown;
    // False when the section is full beforehand, as the user is then not asked for files that
    // could not be taken.
    bool dialogShown;
};

class AddFilesLimit : public ::testing::TestWithParam<AddFilesCase> {};

TEST_P(AddFilesLimit, StopsAtFiftyRealLinks) {
    const AddFilesCase& c = GetParam();
    Started f;
    std::vector<LinkItem> list = links(c.links);
    for (std::size_t i = 0; i < c.dividers; ++i)
        list.push_back(model::makeDivider());
    addSection(f, "Files", SectionType::Files, list);
    for (std::size_t i = 0; i < c.chosen; ++i)
        f.view.fileAnswer.push_back("/new/file" + std::to_string(i));
    f.controller->runCommand(Command::ItemAdd);
    // Dividers are left out of this count, so they take up none of the fifty places.
    EXPECT_EQ(model::realLinkCount(current(f)), c.expectedLinks);
    EXPECT_EQ(f.controller->messagePanel() == "Links limit ! Max= 50", c.limitShown);
    EXPECT_EQ(!f.fake.beeper.beeps.empty(), c.limitShown);
    const bool asked =
        std::find(f.view.calls.begin(), f.view.calls.end(), "files") != f.view.calls.end();
    EXPECT_EQ(asked, c.dialogShown);
}

// With 49 links and 3 dividers the list already has 52 items, yet one more link fits. Reaching 50
// exactly is no reason for a message. With 48 links and 5 files the first two are taken, the other
// three are dropped and the message appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddFilesLimit,
    ::testing::Values(AddFilesCase{"FortyNineLinksThreeDividersTakeOne", 49, 3, 1, 50, false, true},
                      AddFilesCase{"FortyEightLinksFiveFilesTakeTwo", 48, 0, 5, 50, true, true},
                      AddFilesCase{"FiftyLinksOnlyTheMessage", 50, 4, 1, 50, true, false},
                      AddFilesCase{"CancelledDialogAddsNothing", 3, 0, 0, 3, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemAdd, NewFilesAreAppendedFocusedAndCounted) {
    Started f;
    addSection(f, "Files", SectionType::Files, links(1));
    f.view.fileAnswer = {"/a/one.txt", "/a/two.txt"};
    // This test runs AddItem where the others run ItemAdd. Either command appends the chosen
    // files.
    f.controller->runCommand(Command::AddItem);
    ASSERT_EQ(current(f).items.size(), 3u);
    // A file added from the dialog gets its full path as its name as well as its link, and starts
    // out included.
    EXPECT_EQ(current(f).items[2], (LinkItem{"/a/two.txt", "/a/two.txt", true}));
    // The last new item has the focus, but nothing is selected.
    EXPECT_EQ(f.view.selection, (settings::ItemSelection{{}, 2}));
    EXPECT_EQ(f.controller->countersPanel(), "L= 3 D= 0 MaxL= 50");
}

TEST(ItemAdd, AFileAlreadyThereAsksAndYesRenamesIt) {
    // A fresh fixture for each answer, because Yes changes the item that the other run needs in
    // its first state.
    for (const int answer : {answers::kNo, answers::kYes}) {
        Started f;
        addSection(f, "Files", SectionType::Files,
                   {{"Other", "/A/File.TXT", true}, {"Old", "/a/file.txt", true}});
        f.view.fileAnswer = {"/a/file.txt"};
        f.fake.dialogs.answers.push_back(button(answer));
        f.controller->runCommand(Command::ItemAdd);
        ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
        const auto& shown = f.fake.dialogs.shown[0];
        EXPECT_EQ(shown.caption, "Information");
        EXPECT_EQ(shown.buttonSet, 260);
        // The breaks in this text are \n\r, in that order, and a blank follows the first path. The
        // comparison is exact, so tidying either of them up fails here.
        EXPECT_EQ(shown.text, "Link exists - \n\r/a/file.txt \n\r\n\rOld name - \n\rOld\n\r\n\r"
                              "New name - \n\r/a/file.txt\n\r\n\rRename ?");
        // Another letter case is another file here: only the same path is there already.
        ASSERT_EQ(current(f).items.size(), 2u);
        EXPECT_EQ(current(f).items[0], (LinkItem{"Other", "/A/File.TXT", true}));
        // Neither answer adds a second item. Yes gives the old item the name the new one would
        // have had, which is the path, and No leaves it as "Old".
        EXPECT_EQ(current(f).items[1].name, answer == answers::kYes ? "/a/file.txt" : "Old");
    }
}

TEST(ItemAdd, FolderIsAppendedWithoutDuplicateCheck) {
    Started f;
    addSection(f, "Dirs", SectionType::Folder, {{"/tmp", "/tmp", true}});
    f.view.folderAnswers.push_back("/tmp");
    f.controller->runCommand(Command::ItemAdd);
    EXPECT_NE(std::find(f.view.calls.begin(), f.view.calls.end(), "folder:Select folder"),
              f.view.calls.end());
    // The same folder may stand in the list twice. The question about an existing link is asked
    // for files, not for folders.
    EXPECT_EQ(names(current(f)), (std::vector<std::string>{"/tmp", "/tmp"}));
}

TEST(ItemAdd, EmailNameDefaultsToTheLinkAndABadAddressIsKeptWithAWarning) {
    Started f;
    addSection(f, "Mail", SectionType::Email, {});
    // The three answers are queued and each ItemAdd takes the next one. The first has no name, so
    // its link is used as the name.
    f.view.linkAnswers.push_back(settings::LinkAnswer{"", "ann@example.org"});
    // The line break inside the name turns into a single blank. The address looks wrong, but the
    // item is added all the same and only a message points it out.
    f.view.linkAnswers.push_back(settings::LinkAnswer{"Bob\r\nSmith", "not an address"});
    // Without a link there is nothing to add, even though a name was typed, so the list below ends
    // with two items.
    f.view.linkAnswers.push_back(settings::LinkAnswer{"Nobody", ""});
    f.controller->runCommand(Command::ItemAdd);
    EXPECT_EQ(f.controller->messagePanel(), "");
    f.controller->runCommand(Command::ItemAdd);
    EXPECT_EQ(f.controller->messagePanel(), "Possible error[not an address]");
    f.controller->runCommand(Command::ItemAdd);
    EXPECT_EQ(current(f).items, (std::vector<LinkItem>{{"ann@example.org", "ann@example.org", true},
                                                       {"Bob Smith", "not an address", true}}));
    // rfind with position 0 can only match at the very start, so this checks how the logged call
    // begins and leaves the rest of it open.
    EXPECT_EQ(f.view.calls[0].rfind("askLink:4::", 0), 0u);
}

TEST(ItemAdd, WebsiteIsTypedAndWithCtrlTakenFromFiles) {
    Started f;
    addSection(f, "Web", SectionType::Websites, {});
    f.view.linkAnswers.push_back(settings::LinkAnswer{"Example", "https://example.org"});
    f.controller->runCommand(Command::ItemAdd);
    f.view.fileAnswer = {"/saved/page.html"};
    // With Control held the same command opens the file dialog and not the link dialog, and the
    // chosen page gets its path as its name.
    f.controller->runCommand(Command::ItemAdd, platform::Modifiers::Control);
    EXPECT_EQ(current(f).items,
              (std::vector<LinkItem>{{"Example", "https://example.org", true},
                                     {"/saved/page.html", "/saved/page.html", true}}));
}

TEST(ItemAdd, WithoutSectionBeepsAndUndeterminedTypeAddsNothing) {
    Started f;
    f.controller->runCommand(Command::ItemAdd);
    EXPECT_EQ(f.fake.beeper.beeps.size(), 1u);
    addSection(f, "Odd", SectionType::Undetermined, {});
    f.controller->runCommand(Command::ItemAdd);
    EXPECT_TRUE(current(f).items.empty());
    // The log covers both runs: neither the missing section nor the undetermined type got as far
    // as opening a dialog.
    EXPECT_TRUE(f.view.calls.empty());
}

TEST(ItemDivider, InsertsBeforeTheSelectedItemOrAppends) {
    Started f;
    addSection(f, "Files", SectionType::Files, {});
    f.controller->runCommand(Command::AddDivider);
    EXPECT_TRUE(current(f).items.empty()) << "an empty list is left alone";
    // Filled directly, because the divider command has just refused to start an empty list.
    current(f).items = links(2);
    f.view.selection = {{1}, 1};
    f.controller->runCommand(Command::AddDivider);
    EXPECT_EQ(names(current(f)), (std::vector<std::string>{"n0", "-", "n1"}));
    // The selection keeps its index, not its item: place 1 now holds the new divider. The next run
    // therefore inserts before that divider, and n1 moves on to place 3.
    EXPECT_EQ(f.view.selection, (settings::ItemSelection{{1}, 1}));
    // A second one right before it: dividers may stand together.
    f.controller->runCommand(Command::AddDivider);
    // With nothing selected there is no place to insert before, so the last divider goes to the
    // end.
    f.view.selection = {};
    f.controller->runCommand(Command::AddDivider);
    EXPECT_EQ(names(current(f)), (std::vector<std::string>{"n0", "-", "-", "n1", "-"}));
    EXPECT_TRUE(model::isDivider(current(f).items[4]));
    // Of the five items only n0 and n1 are links. The three dividers are counted separately.
    EXPECT_EQ(f.controller->countersPanel(), "L= 2 D= 3 MaxL= 50");
}

TEST(ItemDelete, RemovesEverySelectedItemWithoutAsking) {
    Started f;
    addSection(f, "Files", SectionType::Files, links(5));
    // Both indexes refer to the list as it is now. If n1 were removed first and index 3 then used
    // unchanged, it would hit n4 and leave n3 standing.
    f.view.selection = {{1, 3}, 3};
    f.controller->runCommand(Command::ItemDelete);
    EXPECT_EQ(names(current(f)), (std::vector<std::string>{"n0", "n2", "n4"}));
    EXPECT_TRUE(f.fake.dialogs.shown.empty());
    // No selection is left over, and the focus goes to n2, the item that stood between the two
    // deleted ones.
    EXPECT_EQ(f.view.selection, (settings::ItemSelection{{}, 1}));
    EXPECT_EQ(f.controller->countersPanel(), "L= 3 D= 0 MaxL= 50");
}

// Emptying the section asks first, while ItemDelete removes its selection without a question.
// After No the three items are still there.
TEST(ItemDeleteAll, AsksAndYesEmptiesTheSection) {
    for (const int answer : {answers::kNo, answers::kYes}) {
        Started f;
        addSection(f, "Files", SectionType::Files, links(3));
        f.fake.dialogs.answers.push_back(button(answer));
        f.controller->runCommand(Command::DeleteAllItems);
        ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
        EXPECT_EQ(f.fake.dialogs.shown[0].caption, "Warning");
        EXPECT_EQ(f.fake.dialogs.shown[0].text, "Delete all ?");
        EXPECT_EQ(f.fake.dialogs.shown[0].buttonSet, 260);
        EXPECT_EQ(current(f).items.size(), answer == answers::kYes ? 0u : 3u);
        if (answer == answers::kYes) {
            EXPECT_EQ(f.controller->countersPanel(), "L= 0 D= 0 MaxL= 50");
        }
    }
}

struct MoveCase {
    const char* name;
    // Must not be empty, because the test gives the focus to the first of these indexes.
    std::vector<std::size_t> selected;
    int d;
    std::vector<std::string> expected;
    // The selection has to travel with its items, so that running the command again moves the same
    // ones further.
    std::vector<std::size_t> selectedAfter;
};

class ItemMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ItemMove, SelectedItemsMoveOnePlace) {
    const MoveCase& c = GetParam();
    Started f;
    addSection(f, "Files", SectionType::Files, links(4));
    f.view.selection = {c.selected, c.selected.front()};
    // Without the list focus the same two commands would move the section and not its items.
    f.view.listFocus = true;
    f.controller->runCommand(c.d < 0 ? Command::MoveUp : Command::MoveDown);
    EXPECT_EQ(names(current(f)), c.expected);
    EXPECT_EQ(f.view.selection.selected, c.selectedAfter);
    EXPECT_EQ(f.controller->document().sections().currentIndex, 0u) << "the section stays";
}

// In SpreadUp n1 changes places with n0 and n3 with n2, which gives n1, n0, n3, n2. In BlockAtTop
// n0 cannot rise and n1 is held up behind it, so only n3 moves. If n1 were merely swapped with its
// neighbour, the selected block would lose its order. BlockAtBottom is the same the other way
// round: n2 and n3 are stuck and n0 alone moves down.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemMove,
    ::testing::Values(
        MoveCase{"OneUp", {2}, -1, {"n0", "n2", "n1", "n3"}, {1}},
        MoveCase{"OneDown", {1}, +1, {"n0", "n2", "n1", "n3"}, {2}},
        MoveCase{"FirstStaysUp", {0}, -1, {"n0", "n1", "n2", "n3"}, {0}},
        MoveCase{"LastStaysDown", {3}, +1, {"n0", "n1", "n2", "n3"}, {3}},
        MoveCase{"SpreadUp", {1, 3}, -1, {"n1", "n0", "n3", "n2"}, {0, 2}},
        MoveCase{"BlockAtTopKeepsItsOrder", {0, 1, 3}, -1, {"n0", "n1", "n3", "n2"}, {0, 1, 2}},
        MoveCase{"BlockAtBottomKeepsItsOrder", {0, 2, 3}, +1, {"n1", "n0", "n2", "n3"}, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemMove, WithoutListFocusTheButtonsMoveSections) {
    Started f;
    addSection(f, "A", SectionType::Files, links(2));
    addSection(f, "B", SectionType::Files, links(2));
    f.view.selection = {{1}, 1};
    // B was added last and is therefore current, so it is the section that moves to the front. The
    // selected item in it must stay where it is.
    f.controller->runCommand(Command::MoveUp);
    EXPECT_EQ(f.controller->document().sections().sections[0].name, "B");
    EXPECT_EQ(names(f.controller->document().sections().sections[0]),
              (std::vector<std::string>{"n0", "n1"}));
}

TEST(ItemMove, CtrlUpAndDownMoveItemsOnlyFromTheList) {
    Started f;
    addSection(f, "Files", SectionType::Files, links(3));
    f.view.selection = {{1}, 1};
    // A false result means the key was not used here, and the items keep their order.
    EXPECT_FALSE(f.controller->keyPreview({platform::Key::Up, platform::Modifiers::Control}));
    f.view.listFocus = true;
    EXPECT_TRUE(f.controller->keyPreview({platform::Key::Up, platform::Modifiers::Control}));
    EXPECT_EQ(names(current(f)), (std::vector<std::string>{"n1", "n0", "n2"}));
    // The selection follows n1, so no new one is set between the keys. From n1, n0, n2 the first
    // Down restores n0, n1, n2 and the second gives n0, n2, n1.
    EXPECT_TRUE(f.controller->keyPreview({platform::Key::Down, platform::Modifiers::Control}));
    EXPECT_TRUE(f.controller->keyPreview({platform::Key::Down, platform::Modifiers::Control}));
    EXPECT_EQ(names(current(f)), (std::vector<std::string>{"n0", "n2", "n1"}));
}

struct RenameCase {
    const char* name;
    LinkItem before;
    std::string typed;
    LinkItem after;
};

class ItemRename : public ::testing::TestWithParam<RenameCase> {};

TEST_P(ItemRename, EditedNameFollowsTheDividerRule) {
    const RenameCase& c = GetParam();
    Started f;
    // The edited item stands second, behind another one, so an edit that reached the wrong place
    // would leave it unchanged and fail.
    addSection(f, "Files", SectionType::Files, {{"x", "/x", true}, c.before});
    items(f).nameEdited(0, 1, c.typed);
    EXPECT_EQ(current(f).items[1], c.after);
}

// An item is a divider when its name and its link are both "-". Typing "-" over the link /bin/ed
// therefore only gives an odd name, while over the link "-" it makes a divider, which also sets
// included back to true. Renaming a divider to Tools turns it into an item that keeps "-" as its
// link.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemRename,
    ::testing::Values(
        RenameCase{"Plain", {"Ed", "/bin/ed", false}, "Editor", {"Editor", "/bin/ed", false}},
        RenameCase{"Empty", {"Ed", "/bin/ed", true}, "", {"", "/bin/ed", true}},
        RenameCase{"DividerBecomesItem", {"-", "-", true}, "Tools", {"Tools", "-", true}},
        RenameCase{"DashOverDashLinkIsDivider", {"Tools", "-", false}, "-", {"-", "-", true}},
        RenameCase{"DashOverLinkIsAName", {"Ed", "/bin/ed", true}, "-", {"-", "/bin/ed", true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemRename, StartsTheEditOnTheFocusedItemAndIgnoresAStaleEnd) {
    Started f;
    addSection(f, "Files", SectionType::Files, links(3));
    f.controller->runCommand(Command::RenameItem);
    EXPECT_TRUE(f.view.calls.empty()) << "nothing selected";
    // Two items are selected, but a name edit can only run on one, and the focus decides which.
    f.view.selection = {{0, 2}, 2};
    f.controller->runCommand(Command::RenameItem);
    EXPECT_EQ(f.view.calls, (std::vector<std::string>{"editName:2"}));
    // The section lost items meanwhile: the edit's end has nothing to rename.
    current(f).items.resize(1);
    // Item 2 no longer exists in section 0, and the next call names a section 5 that never did.
    // Both have to be ignored, leaving the remaining n0 with its name.
    items(f).nameEdited(0, 2, "late");
    items(f).nameEdited(5, 0, "late");
    EXPECT_EQ(names(current(f)), (std::vector<std::string>{"n0"}));
}

TEST(ItemChangeLink, EditsTheFocusedItemAndReportsADuplicate) {
    Started f;
    addSection(f, "Files", SectionType::Files, links(3));
    f.view.selection = {{1, 2}, 2};
    fakes::ScriptedDialogs::Answer a;
    a.value1 = "Renamed";
    // This link already belongs to n0, so the edit creates a duplicate.
    a.value2 = "/l0";
    f.fake.dialogs.answers.push_back(a);
    f.controller->runCommand(Command::ChangeLink);
    ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.fake.dialogs.shown[0].caption, "change");
    // The edit is kept in spite of the duplicate. Changing a link only reports it, where adding a
    // file that is already there asks.
    EXPECT_EQ(current(f).items[2], (LinkItem{"Renamed", "/l0", true}));
    EXPECT_EQ(f.controller->messagePanel(), "Link exists ! Name - n0");
    EXPECT_EQ(f.fake.beeper.beeps, std::vector<platform::BeepKind>{platform::BeepKind::Question});
    // n0, which has the same link, joins the two items selected before, and the focus stays on the
    // edited one.
    EXPECT_EQ(f.view.selection, (settings::ItemSelection{{0, 1, 2}, 2}));
}

TEST(ItemChangeLink, CancelChangesNothingAndAnUndeterminedSectionIsRefused) {
    Started f;
    addSection(f, "Files", SectionType::Files, links(2));
    f.view.selection = {{1}, 1};
    // No answer is queued for this dialog, and the edit counts as cancelled.
    f.controller->runCommand(Command::ChangeLink);
    EXPECT_EQ(current(f).items, links(2));
    addSection(f, "Odd", SectionType::Undetermined, links(2));
    f.controller->runCommand(Command::ChangeLink);
    EXPECT_EQ(f.controller->messagePanel(), "Sections type is not determined !");
    // The one dialog is from the cancelled edit above. The undetermined section is refused with a
    // message before a second one opens.
    EXPECT_EQ(f.fake.dialogs.shown.size(), 1u);
}

struct DropCase {
    const char* name;
    std::size_t from;
    // Nothing when the item was dropped where there is no target. The order then stays as it was.
    std::optional<std::size_t> to;
    std::vector<std::string> expected;
};

class ItemDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(ItemDrop, DroppedItemTakesTheTargetsPlace) {
    const DropCase& c = GetParam();
    Started f;
    addSection(f, "Files", SectionType::Files, links(5));
    items(f).dropItem(0, c.from, c.to);
    EXPECT_EQ(names(current(f)), c.expected);
}

// The dropped item ends up at the target's index in both directions. From 0 to 3, n1, n2 and n3
// each move up one place and n0 lands at 3, behind the item it was dropped on. From 4 to 1, n4
// lands at 1, before its target, and n1 to n3 move down.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemDrop,
    ::testing::Values(DropCase{"OntoTheNextExchanges", 1, 2, {"n0", "n2", "n1", "n3", "n4"}},
                      DropCase{"FurtherDown", 0, 3, {"n1", "n2", "n3", "n0", "n4"}},
                      DropCase{"Up", 4, 1, {"n0", "n4", "n1", "n2", "n3"}},
                      DropCase{"OntoItself", 2, 2, {"n0", "n1", "n2", "n3", "n4"}},
                      DropCase{"NoTarget", 2, std::nullopt, {"n0", "n1", "n2", "n3", "n4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemDrop, AListThatIsNoLongerCurrentIsNotTouched) {
    Started f;
    addSection(f, "A", SectionType::Files, links(3));
    addSection(f, "B", SectionType::Files, links(3));
    // The drop is for section 0, but B is current by now, as when the section changes during a
    // drag.
    items(f).dropItem(0, 0, 2);
    EXPECT_EQ(names(f.controller->document().sections().sections[0]),
              (std::vector<std::string>{"n0", "n1", "n2"}));
    // B must be checked too: a drop that used the current section and not the one it was given
    // would have reordered this list.
    EXPECT_EQ(names(current(f)), (std::vector<std::string>{"n0", "n1", "n2"}));
}

TEST(ItemDrop, NeedsTwoItemsAndAtMostOneSelected) {
    Started f;
    // A single item has nowhere to go. A selection of two is refused further down, since dropItem
    // takes one source index and could not move them together.
    addSection(f, "Files", SectionType::Files, links(1));
    EXPECT_FALSE(items(f).acceptsDrag());
    current(f).items = links(2);
    f.view.selection = {{0}, 0};
    EXPECT_TRUE(items(f).acceptsDrag());
    f.view.selection = {{0, 1}, 0};
    EXPECT_FALSE(items(f).acceptsDrag());
}

TEST(ItemMoveIn, MovesNewLinksAndAsksBeforeRewritingAnExistingOne) {
    for (const int answer : {answers::kNo, answers::kRewrite}) {
        Started f;
        // Has the link of n1 under another name. Of the two items selected below, n0 is therefore
        // new to the target and only n1 raises the question.
        addSection(f, "Target", SectionType::Files, {{"Old", "/l1", true}});
        addSection(f, "Origin", SectionType::Files, links(3));
        f.view.selection = {{0, 1}, 1};
        f.fake.dialogs.answers.push_back(button(answer));
        items(f).moveIn(0, platform::Modifiers::None);
        const auto& sections = f.controller->document().sections().sections;
        ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
        EXPECT_EQ(f.fake.dialogs.shown[0].buttonSet, 384);
        EXPECT_NE(f.fake.dialogs.shown[0].text.find("Rewrite ?"), std::string::npos);
        if (answer == answers::kRewrite) {
            // n1 takes the place of Old and is not added behind it, and n0 follows as a new item.
            // Both have left the origin.
            EXPECT_EQ(names(sections[0]), (std::vector<std::string>{"n1", "n0"}));
            EXPECT_EQ(names(sections[1]), (std::vector<std::string>{"n2"}));
        } else {
            // A refusal concerns only the item asked about: n0 still moves, while n1 stays in its
            // section and Old keeps its name.
            EXPECT_EQ(names(sections[0]), (std::vector<std::string>{"Old", "n0"}));
            EXPECT_EQ(names(sections[1]), (std::vector<std::string>{"n1", "n2"}));
        }
        EXPECT_TRUE(f.view.selection.selected.empty()) << "a refused item stays unselected";
        // Without Control the origin stays current after the move.
        EXPECT_EQ(f.controller->document().sections().currentIndex, 1u);
    }
}

TEST(ItemMoveIn, StopsAtTheTargetsLimitAndCtrlSwitchesToTheTarget) {
    Started f;
    // Leaves room for exactly one more link, while three are selected for the move.
    addSection(f, "Target", SectionType::Files, links(49));
    current(f).items[0].link = "/other";
    addSection(f, "Origin", SectionType::Files,
               {{"a", "/a", true}, {"b", "/b", true}, {"c", "/c", true}});
    f.view.selection = {{0, 1, 2}, 0};
    items(f).moveIn(0, platform::Modifiers::Control);
    const auto& sections = f.controller->document().sections().sections;
    EXPECT_EQ(sections[0].items.size(), 50u);
    // "a" becomes the fiftieth link. The two that no longer fit remain in the origin, so reaching
    // the limit loses nothing.
    EXPECT_EQ(names(sections[1]), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(f.controller->messagePanel(), "Links limit ! Max= 50");
    EXPECT_EQ(f.controller->document().sections().currentIndex, 0u);
}

TEST(ItemPopup, EntriesFollowTheSelectionAndTheOtherSections) {
    Started f;
    addSection(f, "A", SectionType::Folder, {});
    addSection(f, "B", SectionType::Files, links(2));
    settings::ItemPopupStates states = items(f).popupStates();
    // These two entries do not depend on a selection, which is still empty here, while the move
    // and the deletion of items do.
    EXPECT_TRUE(states.deleteAll);
    EXPECT_TRUE(states.selectAll);
    EXPECT_FALSE(states.moveIn);
    EXPECT_FALSE(states.deleteItems);
    f.view.selection = {{1}, 1};
    states = items(f).popupStates();
    EXPECT_TRUE(states.moveIn);
    EXPECT_TRUE(states.deleteItems);
    EXPECT_TRUE(states.mark);
    // The current section B is not offered as a target, so A is the only entry.
    ASSERT_EQ(states.moveInEntries.size(), 1u);
    EXPECT_EQ(states.moveInEntries[0].caption, "A");
    EXPECT_EQ(states.moveInEntries[0].imageIndex, 4);
    // Gives the section index for each entry. Because the current section is left out of the
    // entries, an entry's position in the menu may differ from its section's index.
    EXPECT_EQ(states.moveInTargets, (std::vector<std::size_t>{0}));
}

TEST(ItemSelectionStatus, TheOnlySelectedItemShowsItsLink) {
    Started f;
    addSection(f, "Files", SectionType::Files, links(3));
    f.view.selection = {{2}, 2};
    items(f).selectionChanged(2);
    EXPECT_EQ(f.controller->messagePanel(), "/l2");
    f.view.selection = {{1, 2}, 2};
    // A second selected item has to clear the panel. Otherwise /l2 would stay there as if it still
    // described the selection.
    items(f).selectionChanged(1);
    EXPECT_EQ(f.controller->messagePanel(), "");
}

TEST(ItemSelectAll, SelectsEveryItemOrThePictureFieldText) {
    Started f;
    addSection(f, "Files", SectionType::Files, links(3));
    f.controller->runCommand(Command::SelectAll);
    EXPECT_EQ(f.view.selection, (settings::ItemSelection{{0, 1, 2}, 0}));
    f.controller->runCommand(Command::SwitchView);
    // After the switch of view the picture field has the focus, and the same command has to go to
    // its text and not to the list.
    f.view.pictureFocus = true;
    f.controller->runCommand(Command::SelectAll);
    EXPECT_EQ(f.view.calls.back(), "selectPictureText");
}

TEST(ItemIncludeExclude, AnyExcludedIncludesAllElseExcludesAll) {
    Started f;
    addSection(f, "Files", SectionType::Files, links(3));
    current(f).items[1].included = false;
    // The command is no toggle of the single items: that would include the middle one and exclude
    // the other two. One excluded item is enough to include them all, and only when none is left
    // does the next run exclude them all.
    f.controller->runCommand(Command::IncludeExcludeAllItems);
    for (const LinkItem& i : current(f).items)
        EXPECT_TRUE(i.included);
    f.controller->runCommand(Command::IncludeExcludeAllItems);
    for (const LinkItem& i : current(f).items)
        EXPECT_FALSE(i.included);
}

TEST(ItemRun, RunsTheOnlySelectedLinkByTheSectionsTypeAndMinimizes) {
    Started f;
    addSection(f, "Web", SectionType::Websites, {{"Ex", "https://example.org", true}});
    f.view.selection = {{0}, 0};
    f.controller->runCommand(Command::RunItem);
    ASSERT_FALSE(f.fake.shell.calls.empty());
    EXPECT_EQ(f.fake.shell.calls.back().target, "https://example.org");
    // The window is minimized as the last step, after the link has gone to the shell.
    EXPECT_EQ(f.view.calls.back(), "minimize");

    addSection(f, "Mail", SectionType::Email, {{"x", "no address", true}, {"y", "a@b.org", true}});
    f.view.selection = {{0}, 0};
    f.controller->runCommand(Command::RunItem);
    // The same warning as when such an address is added to the list.
    EXPECT_EQ(f.controller->messagePanel(), "Possible error[no address]");
    f.view.selection = {{0, 1}, 0};
    // Earlier steps may have beeped as well, so the count is taken here and only the difference is
    // checked.
    const std::size_t beeps = f.fake.beeper.beeps.size();
    // With two items selected there is no single link to run, so the command only beeps.
    f.controller->runCommand(Command::RunItem);
    EXPECT_EQ(f.fake.beeper.beeps.size(), beeps + 1);
}

struct HintCase {
    const char* name;
    int nameWidth;
    std::size_t selected;
    bool editing;
    bool shown;
};

class ItemLongNameHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(ItemLongNameHint, OnlyTheOneSelectedNameThatDoesNotFit) {
    const HintCase& c = GetParam();
    // A static function that gets all it needs as arguments, so no fixture is started. The 300 is
    // the width which nameWidth is measured against.
    const std::optional<std::string> hint = settings::ItemCommands::longNameHint(
        "A long name", c.nameWidth, 300, c.selected, c.editing);
    EXPECT_EQ(hint.has_value(), c.shown);
    if (hint) {
        EXPECT_EQ(*hint, "A long name");
    }
}

// A width of 250 still fits into 300 and 251 does not, so 50 of it is not available to the name.
// The remaining rows use 400, which is clearly too wide, so that only the number of selected items
// or the running edit can hold the hint back.
INSTANTIATE_TEST_SUITE_P(Cases, ItemLongNameHint,
                         ::testing::Values(HintCase{"Fits", 250, 1, false, false},
                                           HintCase{"TooWide", 251, 1, false, true},
                                           HintCase{"TwoSelected", 400, 2, false, false},
                                           HintCase{"NoneSelected", 400, 0, false, false},
                                           HintCase{"WhileEditing", 400, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItemLongNameHint, AVeryLongNameIsShortenedTo520Characters) {
    const std::string name(600, 'x');
    const std::optional<std::string> hint =
        settings::ItemCommands::longNameHint(name, 5000, 300, 1, false);
    ASSERT_TRUE(hint);
    // The dots come on top of the 520 characters, so this hint is 523 long.
    EXPECT_EQ(*hint, std::string(520, 'x') + "...");
}

} // namespace item_commands_test
} // namespace
