// The Find menu: when its entries may be chosen, and what a search finds.

#include "core/model/sections.h"
#include "settings_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
namespace find_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;

namespace {

// The empty section is made current on purpose: the FindWithItemsInAnotherSection case expects the
// entry to be enabled by items in a section that is not open.
void emptyThenFull(Fixture& f) {
    emptySection(f);
    toolsWithItem(f);
    f.controller->document().sections().currentIndex =
        0; // the section with items is not the current one
}

} // namespace

class FindMenuRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FindMenuRules, EntryFollowsItsRule) {
    expectRule(GetParam());
}

// Each case names a setup, an entry and whether it must be enabled. SearchAgain stays disabled
// although there is an item, because no text has been searched for yet.
INSTANTIATE_TEST_SUITE_P(Cases, FindMenuRules,
                         ::testing::Values(RuleCase{"FindWithoutItems", emptySection, TopMenu::Find,
                                                    Command::FindText, false},
                                           RuleCase{"FindWithItemsInAnotherSection", emptyThenFull,
                                                    TopMenu::Find, Command::FindText, true},
                                           RuleCase{"SearchAgainWithoutFindText", toolsWithItem,
                                                    TopMenu::Find, Command::SearchAgain, false}),
                         ruleName);

namespace {

using model::LinkItem;
using model::SectionType;

// Three sections; the middle one holds a link whose name and target differ in letter case.
struct Finding : Fixture {
    // Places the hits for "readme" so that section and item tell them apart: the link of item 0 in
    // section 0, the name of item 1 in section 1, and the name of the only item in section 2.
    // Searching starts from the first item of the first section.
    Finding() {
        start();
        addSection(*this, "First", SectionType::Files,
                   {{"Alpha", "/a/Readme.TXT", true}, {"Beta", "/b", true}});
        addSection(*this, "Second", SectionType::Websites,
                   {{"News", "https://example.org/NEWS", true},
                    {"Other readme", "https://example.org/x", true}});
        addSection(*this, "Third", SectionType::Files, {{"README copy", "/c", true}});
        controller->document().sections().currentIndex = 0;
        view.selection = {{0}, 0};
    }
    // Reads the index without a check, so a section must be current; the constructor sees to that.
    std::size_t current() { return *controller->document().sections().currentIndex; }
    settings::FindCommands& find() { return controller->findCommands(); }
};

} // namespace

TEST(Find, GoesThroughNamesAndLinksIgnoringCaseSectionBySection) {
    Finding f;
    f.controller->runCommand(Command::FindText);
    // The selected item itself is tested first, so the hit is item 0 and not the one after it.
    f.find().findNext("readme");
    EXPECT_EQ(f.current(), 0u);
    EXPECT_EQ(f.view.selection, (settings::ItemSelection{{0}, 0})) << "found in the link";
    EXPECT_EQ(f.controller->caption(), "Find - [readme]");
    f.controller->runCommand(Command::SearchAgain);
    EXPECT_EQ(f.current(), 1u);
    EXPECT_EQ(f.view.selection, (settings::ItemSelection{{1}, 1})) << "found in the name";
    // Moving to a hit in another section must also ask the view for that section's icons, as
    // opening the tab would.
    EXPECT_NE(std::find(f.view.calls.begin(), f.view.calls.end(), "icons:1"), f.view.calls.end())
        << "the later section gets its icons";
    f.controller->runCommand(Command::SearchAgain);
    EXPECT_EQ(f.current(), 2u);
    f.controller->runCommand(Command::SearchAgain);
    EXPECT_EQ(f.current(), 2u) << "no wrapping round";
    EXPECT_EQ(f.controller->messagePanel(), "The end.  Searching for is stopped.");
    // rfind with position 0 tests for a prefix: after the last hit the caption has gone back from
    // the search text to the program's name.
    EXPECT_EQ(f.controller->caption().rfind("Varnimo - ", 0), 0u);
    EXPECT_FALSE(f.fake.beeper.beeps.empty());
}

TEST(Find, EarlierSectionsAreNotSearchedAndAnEmptyTextFindsNothing) {
    Finding f;
    // "alpha" occurs only in section 0. Starting from section 2, the search runs to the end and
    // reports it instead of going back.
    f.controller->document().sections().currentIndex = 2;
    f.view.selection = {};
    f.controller->runCommand(Command::FindText);
    f.find().findNext("alpha");
    EXPECT_EQ(f.controller->messagePanel(), "The end.  Searching for is stopped.");
    f.find().findNext("");
    EXPECT_EQ(f.controller->messagePanel(), "The end.  Searching for is stopped.");
    EXPECT_EQ(f.current(), 2u);
}

TEST(Find, OpeningTheDialogRestartsAtTheSelectionAndTellsWhereFrom) {
    Finding f;
    f.controller->runCommand(Command::FindText);
    EXPECT_EQ(f.controller->messagePanel(), "") << "first section, first item";
    EXPECT_EQ(f.view.calls.back(), "find:" + f.controller->options().mark);
    // The letter e is in Alpha's link "/a/Readme.TXT" but not in its name, so item 0 is a hit; the
    // next is item 1 through the name Beta.
    f.find().findNext("e");
    EXPECT_EQ(f.view.selection.selected, (std::vector<std::size_t>{0}));
    f.controller->runCommand(Command::SearchAgain);
    EXPECT_EQ(f.view.selection.selected, (std::vector<std::size_t>{1})) << "Beta";
    // Moves the selection to the second item by hand. The message counts from one, so index 1 is
    // shown as item # [2].
    f.view.selection = {{1}, 1};
    f.controller->runCommand(Command::FindText);
    EXPECT_EQ(f.controller->messagePanel(),
              "The find is begin from section- [First] from item # [2]");
    // The dialog now offers the last text searched for; before the first search it offered the
    // mark text.
    EXPECT_EQ(f.view.calls.back(), "find:e");
    f.find().findNext("e");
    EXPECT_EQ(f.view.selection.selected, (std::vector<std::size_t>{1}))
        << "restarts at the selection";
    // Item index 0 is left out of the message, and when the section is the first as well there is
    // no message, as checked at the start of this test.
    EXPECT_EQ(settings::FindCommands::startMessage(1, "Second", 0),
              "The find is begin from section- [Second]");
}

TEST(Find, AResumePlaceIsNotCarriedIntoAnotherSection) {
    Finding f;
    f.controller->runCommand(Command::FindText);
    // This hit is item 0, so a plain continuation would go on at item 1. The third section has
    // only item 0, and carrying that place over would skip "README copy" and end the search
    // without a hit.
    f.find().findNext("a");
    EXPECT_EQ(f.view.selection.selected, (std::vector<std::size_t>{0}));
    // The user opens the third section: the search starts at its selection, not at item 1.
    f.controller->document().sections().currentIndex = 2;
    f.view.selection = {{0}, 0};
    f.find().findNext("readme");
    EXPECT_EQ(f.current(), 2u);
    EXPECT_EQ(f.view.selection.selected, (std::vector<std::size_t>{0}));
}

TEST(Find, AnEmptyFindTextStartsAsTheMarkText) {
    Finding f;
    f.controller->runCommand(Command::FindText);
    // The text comes from the options and is not fixed here, so the test holds whatever the
    // default mark is.
    EXPECT_EQ(f.view.calls.back(), "find:" + f.controller->options().mark);
}

} // namespace find_commands_test
} // namespace
