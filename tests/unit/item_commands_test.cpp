// The Items menu: when its entries may be chosen.

#include "settings_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;

namespace {} // namespace

class ItemsMenuRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ItemsMenuRules, EntryFollowsItsRule) {
    expectRule(GetParam());
}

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
    f.controller->document().sections().clear();
    EXPECT_FALSE(enabledAfterRefresh(f, TopMenu::Items, Command::DeleteItem));
}
