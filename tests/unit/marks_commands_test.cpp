// The mark entries and the symbol table: when they may be chosen.

#include "settings_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;

namespace {} // namespace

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
