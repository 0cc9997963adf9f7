// Undo and Redo: every change to sections and links goes back and comes again.

#include "core/model/sections.h"
#include "core/settings/edit_history.h"
#include "settings_fixture.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
namespace history_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using model::LinkItem;
using model::SectionType;
using settings::Command;
using settings::TopMenu;

namespace {

// Every entry gets its own name and target, so a move or a wrong order shows when lists are
// compared. Lists of different lengths begin alike: links(3) and links(4) share n0 to n2.
std::vector<LinkItem> links(std::size_t n) {
    std::vector<LinkItem> items;
    for (std::size_t i = 0; i < n; ++i)
        items.push_back({"n" + std::to_string(i), "/l" + std::to_string(i), true});
    return items;
}

fakes::ScriptedDialogs::Answer yes() {
    fakes::ScriptedDialogs::Answer a;
    a.button = platform::answers::kYes;
    return a;
}

// Two sections of links; the second is current with its second item selected.
void twoSections(Fixture& f) {
    // Alpha gets three links and Beta four; the tests below rely on these counts and on Beta
    // having index 1.
    addSection(f, "Alpha", SectionType::Files, links(3));
    addSection(f, "Beta", SectionType::Files, links(4));
    f.view.selection = {{1}, 1};
}

// One change to be undone. The act is a plain function pointer, so a lambda given for it must not
// capture anything; whatever it needs comes through the fixture.
struct UndoCase {
    const char* name;
    void (*act)(Fixture&);
};

void run(Fixture& f, Command c) {
    f.controller->runCommand(c);
}

} // namespace

class EveryChangeUndoes : public ::testing::TestWithParam<UndoCase> {};

// Takes full copies of the list before and after the change and expects Undo to give back the
// first and Redo the second. Only the sections with their links are compared, not which section is
// current, so the case leaves open where the selection lands.
TEST_P(EveryChangeUndoes, UndoRestoresTheModelAndRedoRepeatsIt) {
    Fixture f;
    f.start();
    twoSections(f);
    const model::SectionList before = f.controller->document().sections();
    GetParam().act(f);
    const model::SectionList after = f.controller->document().sections();
    // Without this stop, a case whose command did nothing would pass, as all the lists would be
    // equal.
    ASSERT_NE(after.sections, before.sections) << "the case changes something";
    run(f, Command::Undo);
    EXPECT_EQ(f.controller->document().sections().sections, before.sections);
    run(f, Command::Redo);
    EXPECT_EQ(f.controller->document().sections().sections, after.sections);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EveryChangeUndoes,
    ::testing::Values(
        UndoCase{"DeleteItem", [](Fixture& f) { run(f, Command::ItemDelete); }},
        UndoCase{"DeleteAll",
                 [](Fixture& f) {
                     // The confirmation must be queued before the command, because the question is
                     // asked while the command runs.
                     f.fake.dialogs.answers.push_back(yes());
                     run(f, Command::DeleteAllItems);
                 }},
        UndoCase{"Divider", [](Fixture& f) { run(f, Command::AddDivider); }},
        UndoCase{"MoveItem",
                 [](Fixture& f) {
                     // With the focus in the list, MoveUp moves the selected item; the MoveSection
                     // case uses the same command without the focus to move the tab.
                     f.view.listFocus = true;
                     run(f, Command::MoveUp);
                 }},
        UndoCase{"IncludeExcludeAll", [](Fixture& f) { run(f, Command::IncludeExcludeAllItems); }},
        UndoCase{"AddFiles",
                 [](Fixture& f) {
                     // Two files at once form a single step: the test calls Undo once and expects
                     // both to be gone.
                     f.view.fileAnswer = {"/x/a", "/x/b"};
                     run(f, Command::ItemAdd);
                 }},
        UndoCase{"ChangeLink",
                 [](Fixture& f) {
                     // value1 is the new name and value2 the new target, so both fields of the
                     // link change in one step.
                     fakes::ScriptedDialogs::Answer a;
                     a.value1 = "New";
                     a.value2 = "/new";
                     f.fake.dialogs.answers.push_back(a);
                     run(f, Command::ChangeLink);
                 }},
        UndoCase{"RenameInPlace",
                 [](Fixture& f) { f.controller->itemCommands().nameEdited(1, 0, "Renamed"); }},
        UndoCase{"CheckBox",
                 [](Fixture& f) { f.controller->itemCommands().setIncluded(1, 2, false); }},
        UndoCase{"Drag", [](Fixture& f) { f.controller->itemCommands().dropItem(1, 0, 3); }},
        UndoCase{"MoveIn",
                 [](Fixture& f) {
                     // Alpha already holds an n1 with the same link as the selected item of Beta.
                     // The queued answer chooses to rewrite, so the change may touch two sections
                     // and one Undo must restore both.
                     fakes::ScriptedDialogs::Answer rewrite;
                     rewrite.button = platform::answers::kRewrite;
                     f.fake.dialogs.answers.push_back(rewrite);
                     f.controller->itemCommands().moveIn(0, platform::Modifiers::None);
                 }},
        UndoCase{"MoveSection",
                 [](Fixture& f) {
                     // Beta is the second section, so there is a place above it to move to; from
                     // the first place nothing would change and the check on the changed list
                     // would fail.
                     f.view.listFocus = false;
                     run(f, Command::MoveUp);
                 }},
        UndoCase{"AddSection",
                 [](Fixture& f) {
                     // The name and type of the new section are asked of the view, not of the
                     // scripted dialogs, so the answer goes into a different queue.
                     f.view.newSectionAnswers.push_back(
                         settings::NewSectionAnswer{"Gamma", SectionType::Email});
                     run(f, Command::AddSection);
                 }},
        UndoCase{"DeleteSection",
                 [](Fixture& f) {
                     f.fake.dialogs.answers.push_back(yes());
                     run(f, Command::DeleteSection);
                 }},
        UndoCase{"IncludeExcludeSection", [](Fixture& f) { run(f, Command::IncludeExclude); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(History, SwitchingTabsIsNoStepAndANewChangeEndsRedo) {
    Fixture f;
    f.start();
    twoSections(f);
    EXPECT_FALSE(f.controller->document().canUndo());
    f.controller->runCommand(Command::JumpFirst);
    EXPECT_FALSE(f.controller->document().canUndo()) << "a tab switch changes no link";
    // The index is set directly, past the commands, to go back to Beta before deleting there.
    f.controller->document().sections().currentIndex = 1;
    f.controller->runCommand(Command::ItemDelete);
    f.controller->runCommand(Command::Undo);
    EXPECT_TRUE(f.controller->document().canRedo());
    // The deletion has been undone at this point and waits for Redo. The new divider drops it, so
    // the divider is the only step left.
    f.controller->runCommand(Command::AddDivider);
    EXPECT_FALSE(f.controller->document().canRedo());
    // The first Undo takes the divider away and the second finds nothing more to do.
    f.controller->runCommand(Command::Undo);
    f.controller->runCommand(Command::Undo);
    EXPECT_FALSE(f.controller->document().canUndo());
    // Counted only now, since the Undo before this may have beeped as well; the next one must add
    // exactly one.
    const std::size_t beeps = f.fake.beeper.beeps.size();
    f.controller->runCommand(Command::Undo);
    EXPECT_EQ(f.fake.beeper.beeps.size(), beeps + 1) << "nothing left to undo";
}

TEST(History, LoadingADatafileClearsItAndSavingKeepsIt) {
    Fixture f;
    f.start();
    twoSections(f);
    f.controller->runCommand(Command::ItemDelete);
    f.controller->runCommand(Command::SaveAll);
    // Saving must not cut the history: a change that is already on disk can still be undone.
    EXPECT_TRUE(f.controller->document().canUndo());
    // Starting a new list drops both directions. Kept steps would describe changes to a list that
    // is no longer there.
    f.controller->runCommand(Command::New);
    EXPECT_FALSE(f.controller->document().canUndo());
    EXPECT_FALSE(f.controller->document().canRedo());
}

TEST(History, EntriesFollowTheHistoryAndGiveWayToANameEdit) {
    Fixture f;
    f.start();
    twoSections(f);
    EXPECT_FALSE(enabledAfterRefresh(f, TopMenu::Edit, Command::Undo));
    f.controller->runCommand(Command::ItemDelete);
    EXPECT_TRUE(enabledAfterRefresh(f, TopMenu::Edit, Command::Undo));
    EXPECT_FALSE(enabledAfterRefresh(f, TopMenu::Edit, Command::Redo));
    // The history still holds a step, but while a name is being edited the entry is disabled and
    // the key is reported as not handled, which leaves it to the editor.
    f.view.editing = true;
    EXPECT_FALSE(enabledAfterRefresh(f, TopMenu::Edit, Command::Undo));
    EXPECT_FALSE(
        f.controller->shortcutKey({platform::characterKey('Z'), platform::Modifiers::Control}))
        << "Ctrl+Z stays with the name editor";
    f.view.editing = false;
    EXPECT_TRUE(
        f.controller->shortcutKey({platform::characterKey('Z'), platform::Modifiers::Control}));
    // Beta starts with 4 links: the deletion leaves 3, Ctrl+Z brings back 4, and Ctrl+Shift+Z
    // below goes to 3 again.
    EXPECT_EQ(f.controller->document().sections().sections[1].items.size(), 4u);
    EXPECT_TRUE(f.controller->shortcutKey(
        {platform::characterKey('Z'), platform::Modifiers::Control | platform::Modifiers::Shift}));
    EXPECT_EQ(f.controller->document().sections().sections[1].items.size(), 3u);
}

// Far past any small cap, with every kind of change: links added, sections added, removed and
// swapped. Undo goes back to the loaded list exactly and Redo forward again.
TEST(EditHistory, KeepsEveryStepSinceLoading) {
    settings::EditHistory history;
    model::SectionList list;
    list.sections.push_back({"S0", SectionType::Files, true, {}});
    list.currentIndex = 0;
    const model::SectionList loaded = list;
    // Eight rounds add two sections and remove one, so the list keeps growing while the edits fall
    // at ever different places.
    for (std::size_t i = 0; i < 3000; ++i) {
        const model::SectionList before = list;
        auto& sections = list.sections;
        switch (i % 4) {
        case 0:
            sections[i % sections.size()].items.push_back({"n", "/l" + std::to_string(i), true});
            break;
        case 1:
            sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(i % sections.size()),
                            {"S" + std::to_string(i), SectionType::Websites, true, {}});
            // The current index changes along with the sections, so a step has to cope with both
            // at once.
            list.currentIndex = i % sections.size();
            break;
        case 2:
            if (sections.size() > 1)
                std::swap(sections.front(), sections.back());
            else
                sections.front().name += "x";
            break;
        default:
            // Of every eight rounds, the one with remainder 7 removes the middle section and the
            // one with remainder 3 only flips a flag, so large and small edits follow each other.
            if (i % 8 == 7 && sections.size() > 1) {
                sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(sections.size() / 2));
                list.currentIndex = 0;
            } else {
                sections.back().included = !sections.back().included;
            }
        }
        // The result of between is used without a check, so each round has to leave a real
        // difference between the two lists.
        history.record(*settings::SectionsEdit::between(before, list));
    }
    const model::SectionList last = list;
    std::size_t undone = 0;
    while (history.undo(list))
        ++undone;
    // undo returns false once nothing is left. Exactly 3000 successes show that no step was
    // dropped or merged with another.
    EXPECT_EQ(undone, 3000u);
    EXPECT_EQ(list, loaded);
    while (history.redo(list)) {
    }
    EXPECT_EQ(list, last);
}

// Removing a section in the middle of many keeps the others untouched on the way back.
TEST(EditHistory, ARemovedSectionComesBackInItsPlace) {
    model::SectionList list;
    for (const char* name : {"A", "B", "C", "B", "E"})
        list.sections.push_back({name, SectionType::Files, true, {}});
    list.currentIndex = 3;
    const model::SectionList before = list;
    // The list holds two sections named B. The one at index 3 goes, and Undo must put it back
    // between C and E; a step that found its place by name could not tell it from the one at index
    // 1.
    list.sections.erase(list.sections.begin() + 3);
    list.currentIndex = 2;
    settings::EditHistory history;
    history.record(*settings::SectionsEdit::between(before, list));
    ASSERT_TRUE(history.undo(list));
    EXPECT_EQ(list, before);
}

} // namespace history_commands_test
} // namespace
