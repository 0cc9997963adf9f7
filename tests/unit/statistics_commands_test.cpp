// The statistics and log file entries: when they may be chosen.

#include "settings_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;

namespace {

void logFileExists(Fixture& f) {
    f.writeFile(f.folder() / "Log_st.txt", "log");
}

} // namespace

class StatisticsEntryRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(StatisticsEntryRules, EntryFollowsItsRule) {
    expectRule(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, StatisticsEntryRules,
                         ::testing::Values(RuleCase{"StatisticWithoutSection", noSetup,
                                                    TopMenu::Sections, Command::Statistic, true},
                                           RuleCase{"LogFileMissing", noSetup, TopMenu::Sections,
                                                    Command::LogFile, false},
                                           RuleCase{"LogFilePresent", logFileExists,
                                                    TopMenu::Sections, Command::LogFile, true}),
                         ruleName);
