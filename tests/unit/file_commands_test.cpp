// The File menu: its rules and the current datafile entry.

#include "core/launcher/launcher.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
namespace file_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;

namespace {

// The save gives the list of recent files its first entry, which the ListAfterASave case needs;
// with no setup the List entry is expected to be off.
void savedOnce(Fixture& f) {
    toolsWithItem(f);
    f.controller->document().save();
}

} // namespace

class FileMenuRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FileMenuRules, EntryFollowsItsRule) {
    expectRule(GetParam());
}

// New and List are each checked in both states, so a rule that always gives the same answer fails
// one of the cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileMenuRules,
    ::testing::Values(RuleCase{"NewWithoutSection", noSetup, TopMenu::File, Command::New, false},
                      RuleCase{"NewWithSection", emptySection, TopMenu::File, Command::New, true},
                      RuleCase{"ListWithoutRecentFiles", noSetup, TopMenu::File, Command::List,
                               false},
                      RuleCase{"ListAfterASave", savedOnce, TopMenu::File, Command::List, true}),
    ruleName);

TEST(SettingsFrame, CurrentDatafileEntryShowsTheDatafileAndStepsAside) {
    Fixture f;
    f.start();
    f.controller->runCommand(Command::CurrentDatafile);
    ASSERT_EQ(f.fake.shell.calls.size(), 1u);
    EXPECT_EQ(f.fake.shell.calls[0].target, f.controller->document().path());
    // The view logs its calls in order, so minimize has to be the last thing done.
    EXPECT_EQ(f.view.calls.back(), "minimize");

    // A datafile the desktop does not open leaves the window where it is.
    f.view.calls.clear();
    f.fake.shell.result = platform::ShellResult::Error;
    f.controller->runCommand(Command::CurrentDatafile);
    // Calling back() on an empty vector is undefined, so emptiness is tested first. Other calls to
    // the view are allowed as long as minimize is not the last.
    EXPECT_TRUE(f.view.calls.empty() || f.view.calls.back() != "minimize");
}

} // namespace file_commands_test
} // namespace
