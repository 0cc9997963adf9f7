// The Find menu: when its entries may be chosen.

#include "settings_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;

namespace {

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

INSTANTIATE_TEST_SUITE_P(Cases, FindMenuRules,
                         ::testing::Values(RuleCase{"FindWithoutItems", emptySection, TopMenu::Find,
                                                    Command::FindText, false},
                                           RuleCase{"FindWithItemsInAnotherSection", emptyThenFull,
                                                    TopMenu::Find, Command::FindText, true},
                                           RuleCase{"SearchAgainWithoutFindText", toolsWithItem,
                                                    TopMenu::Find, Command::SearchAgain, false}),
                         ruleName);
