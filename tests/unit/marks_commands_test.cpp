// The mark entries and the symbol table: when they may be chosen and what they do.

#include "core/model/sections.h"
#include "core/storage/ini_file.h"
#include "settings_fixture.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
namespace marks_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;

// Needs no members of its own: the RuleCase parameter carries the setup, the menu, the command and
// the expected result, and expectRule does the checking.
class MarkEntryRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(MarkEntryRules, EntryFollowsItsRule) {
    expectRule(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkEntryRules,
                         ::testing::Values(RuleCase{"SymbolCopyWithoutSection", noSetup,
                                                    TopMenu::Edit, Command::SymbolCopy, true},
                                           RuleCase{"EditMarkTextWithoutSection", noSetup,
                                                    TopMenu::Items, Command::EditMarkText, false},
                                           RuleCase{"MarkWithEmptySection", emptySection,
                                                    TopMenu::Items, Command::Mark, true},
                                           RuleCase{"RemoveMarkWithoutSection", noSetup,
                                                    TopMenu::Items, Command::RemoveMark, false}),
                         ruleName);

namespace {

using model::LinkItem;
using model::SectionType;

// Answers a question with a list. Like the helpers below, it sets just the field its kind of
// question needs and leaves the rest at the defaults of Answer.
fakes::ScriptedDialogs::Answer pick(int index) {
    fakes::ScriptedDialogs::Answer a;
    a.itemIndex = index;
    return a;
}
fakes::ScriptedDialogs::Answer typed(const std::string& text) {
    fakes::ScriptedDialogs::Answer a;
    a.value1 = text;
    return a;
}
fakes::ScriptedDialogs::Answer button(int b) {
    fakes::ScriptedDialogs::Answer a;
    a.button = b;
    return a;
}
fakes::ScriptedDialogs::Answer cancelled() {
    fakes::ScriptedDialogs::Answer a;
    a.confirmed = false;
    return a;
}

// A started program whose section "Docs" holds one item for each situation: no mark, a mark in
// front, a divider and a mark behind.
struct Marking : Fixture {
    Marking() {
        start();
        addSection(*this, "Docs", SectionType::Files,
                   {{"Docs", "/d", true},
                    {"\xE2\x80\xA2Old", "/o", true},
                    model::makeDivider(),
                    {"Tail\xE2\x80\xA2", "/t", true}});
        // Rows 0 and 2 are "Docs" and the divider, so a plain Mark also shows that dividers are
        // passed over.
        view.selection = {{0, 2}, 0};
    }
    // Reads the current section afresh at each call, so it shows the state after the last command.
    // There must be a current section, because the pointer is used unchecked.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const LinkItem& i : controller->document().sections().current()->items)
            out.push_back(i.name);
        return out;
    }
    // Chooses an insert type and a mark text in Edit mark text, answering the last question.
    void edit(int type, const std::string& mark, int confirm) {
        // The answers are queued before the command runs, in the order the questions come: insert
        // type, mark text, confirmation.
        fake.dialogs.answers.push_back(pick(type));
        fake.dialogs.answers.push_back(typed(mark));
        fake.dialogs.answers.push_back(button(confirm));
        controller->runCommand(Command::EditMarkText);
    }
};

// The UTF-8 bytes of U+2022. Tests join it to names with +, because a hex escape takes in all hex
// digits that follow it: in one literal, the D of "Docs" would become part of the last byte.
const std::string kBullet = "\xE2\x80\xA2";

} // namespace

TEST(Marks, MarkTwiceMarksOnceAndRemoveMarkTakesItOff) {
    Marking m;
    m.controller->runCommand(Command::Mark);
    EXPECT_EQ(m.names()[0], kBullet + "Docs");
    EXPECT_EQ(m.names()[2], "-") << "dividers are never marked";
    m.controller->runCommand(Command::Mark);
    EXPECT_EQ(m.names()[0], kBullet + "Docs");
    m.controller->runCommand(Command::RemoveMark);
    EXPECT_EQ(m.names()[0], "Docs");
    // With an empty selection the command must leave the name as RemoveMark left it.
    m.view.selection = {};
    m.controller->runCommand(Command::Mark);
    EXPECT_EQ(m.names()[0], "Docs") << "nothing selected, nothing marked";
}

// Insert type 2 puts the mark at both ends. "Old" already has it in front and "Tail" behind, so
// Mark may add just the missing one; a doubled bullet would fail the comparison.
TEST(Marks, FrontalAndBehindMarksBothEnds) {
    Marking m;
    m.edit(2, kBullet, platform::answers::kNo);
    EXPECT_EQ(m.iniValue("setting", "insert"), "2");
    m.view.selection = {{1, 3}, 1};
    m.controller->runCommand(Command::Mark);
    EXPECT_EQ(m.names()[1], kBullet + "Old" + kBullet);
    EXPECT_EQ(m.names()[3], kBullet + "Tail" + kBullet);
}

TEST(Marks, ANewMarkReplacesTheOldOneEverywhereWhenConfirmed) {
    Marking m;
    addSection(m, "More", SectionType::Files, {{kBullet + "X", "/x", true}});
    // Makes "Docs" current for names(), while "More" shows that the replacement also reaches a
    // section that is not current.
    m.controller->document().sections().currentIndex = 0;
    m.edit(0, "*", platform::answers::kYes);
    EXPECT_EQ(m.iniValue("setting", "mark"), "*");
    EXPECT_EQ(m.names()[1], "*Old");
    EXPECT_EQ(m.names()[3], "Tail" + kBullet) << "a mark behind is not the frontal mark";
    EXPECT_EQ(m.controller->document().sections().sections[1].items[0].name, "*X");
    // The two are "Old" in "Docs" and "X" in "More"; "Tail" is not counted, as its bullet stands
    // behind.
    EXPECT_EQ(m.controller->messagePanel(), " 2 replacement(s)");
    const auto& confirm = m.fake.dialogs.shown.back();
    EXPECT_EQ(confirm.caption, "Confirm");
    EXPECT_EQ(confirm.text,
              "The parameters were changed .\n\r\n\rTo replace the old text in all mark items ?");
}

TEST(Marks, BlanksAroundTheMarkAreRemovedAndAnEmptyMarkIsRefused) {
    Marking m;
    // The first answer cancels the insert type, which does not end the command. The empty text
    // then brings up the warning, answered by the third entry, and the text is asked for again; "
    // ! " is accepted and trimmed to "!".
    m.fake.dialogs.answers.push_back(cancelled());
    m.fake.dialogs.answers.push_back(typed(""));
    m.fake.dialogs.answers.push_back(button(platform::answers::kCancel));
    m.fake.dialogs.answers.push_back(typed("  ! "));
    m.fake.dialogs.answers.push_back(button(platform::answers::kNo));
    m.controller->runCommand(Command::EditMarkText);
    const auto& shown = m.fake.dialogs.shown;
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[2].caption, "Warning");
    EXPECT_EQ(shown[2].text, "Not correct command.\n\rThere is no text !");
    EXPECT_EQ(m.controller->options().mark, "!");
    EXPECT_EQ(m.iniValue("setting", "mark"), "!");
    EXPECT_EQ(m.controller->messagePanel(), "Gaps are removed on edges !");
    EXPECT_EQ(m.iniValue("setting", "insert"), "<none>") << "the type was not changed";
}

TEST(Marks, SymbolCopyOffersCodes32To255AndCopiesTheChoice) {
    const std::vector<std::string> symbols = settings::MarksCommands::symbols();
    // Codes 32 to 255 make 255 - 32 + 1 = 224 symbols, so the symbol of a code stands at index
    // code - 32.
    ASSERT_EQ(symbols.size(), 224u);
    EXPECT_EQ(symbols.front(), " ");
    // The codes are those of Windows-1251, given out as UTF-8: 149 is the bullet, at index 117,
    // and 0xC0 is the Cyrillic capital A, at index 160.
    EXPECT_EQ(symbols[149 - 32], kBullet);
    EXPECT_EQ(symbols[0xC0 - 32], "\xD0\x90") << "Cyrillic A";
    Marking m;
    m.fake.dialogs.answers.push_back(pick(149 - 32));
    m.controller->runCommand(Command::SymbolCopy);
    EXPECT_EQ(m.fake.clipboard.text(), kBullet);
}

} // namespace marks_commands_test
} // namespace
