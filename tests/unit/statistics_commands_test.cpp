// The statistics and log file entries: when they may be chosen, the counts and the log.

#include "core/launcher/new_links.h"
#include "core/platform/dialogs.h"
#include "settings_fixture.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
namespace statistics_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;

namespace {

// Setup for LogFilePresent. LogFileMissing asks for the same command without it, so the file's
// presence alone makes the difference.
void logFileExists(Fixture& f) {
    f.writeFile(f.folder() / "Log_st.txt", "log");
}

} // namespace

class StatisticsEntryRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(StatisticsEntryRules, EntryFollowsItsRule) {
    expectRule(GetParam());
}

// Each row gives a test name, a setup, the menu, the command and whether it may be chosen.
// Statistic is allowed with no setup at all, while LogFile changes from false to true with the log
// file. gtest needs the names that ruleName yields to be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, StatisticsEntryRules,
                         ::testing::Values(RuleCase{"StatisticWithoutSection", noSetup,
                                                    TopMenu::Sections, Command::Statistic, true},
                                           RuleCase{"LogFileMissing", noSetup, TopMenu::Sections,
                                                    Command::LogFile, false},
                                           RuleCase{"LogFilePresent", logFileExists,
                                                    TopMenu::Sections, Command::LogFile, true}),
                         ruleName);

// --- "Statistic": the counts, and the report appended to the log on Yes ---

namespace {

struct Counting : Fixture {
    Counting() {
        start();
        // The sections go straight into the started controller's document through this reference;
        // no datafile is written for them.
        auto& list = controller->document().sections();
        // The rows cover the cases the report treats differently: a name with its own path, a
        // separator, a name equal to its path and a name with a bullet. The expected counts and
        // log lines below depend on these exact rows, so change them together.
        list.sections.push_back({"Tools",
                                 model::SectionType::Files,
                                 true,
                                 {{"Editor", "/usr/bin/vi", true},
                                  {"-", "-", true},
                                  {"/bin/sh", "/bin/sh", false},
                                  {"• Notes", "/home/anna/notes.txt", true}}});
        list.sections.push_back({"Hidden",
                                 model::SectionType::Websites,
                                 false,
                                 {{"News", "https://news.example/", false}}});
        list.currentIndex = 0;
        // This link belongs to the launch menu rather than to a section, and is the one counted
        // under "Plus".
        launcher::addNewLink(launcher.launchMenu(), "New", "/new/1", 50);
    }
    fs::path log() const { return folder() / "Log_st.txt"; }
    void answer(int button) {
        fakes::ScriptedDialogs::Answer a;
        a.button = button;
        fake.dialogs.answers.push_back(a);
    }
};

// The report lines as the log holds them, CR LF after each.
std::string lines(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts)
        out += t + "\r\n";
    return out;
}

// The end of a report. The number after "Links" is padded to line up with "Sections" here, whereas
// the question text uses single blanks.
const std::string kBlockEnd = lines({"", "", "Main", "", "Sections - 2", "", "Links      - 4", "",
                                     "Mark       - 1", "", "Plus", "", "Links      - 1", ""});
// Each section gives a blank line, its title and a blank line, then its links with a blank line
// after each. A link whose name equals its path is written once, as "-" and "/bin/sh" show. The
// section "Hidden" is listed as well.
const std::string kBlockSections =
    lines({"", "Tools", "", "Editor", "/usr/bin/vi", "", "-", "", "/bin/sh", "", "• Notes",
           "/home/anna/notes.txt", "", "", "Hidden", "", "News", "https://news.example/", ""});

} // namespace

TEST(Statistic, TheQuestionShowsTheCountsAndTheLimits) {
    Counting f;
    f.controller->runCommand(Command::Statistic);
    ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
    const auto& shown = f.fake.dialogs.shown[0];
    EXPECT_EQ(shown.caption, "Statistic");
    EXPECT_EQ(shown.buttonSet, platform::buttons::kYes | platform::buttons::kNo);
    EXPECT_EQ(shown.picture, platform::kAddSectionPicture);
    const std::string b(19, ' ');
    // The question breaks its lines with LF CR, the reverse of the log's CR LF, and the comparison
    // is byte for byte.
    EXPECT_EQ(shown.text, b + "MAIN\n\r" + b + "Sections - 2\n\r" + b + "Links - 4\n\r" + b +
                              "Mark - 1\n\r\n\r" + b + "PLUS\n\r" + b + "Links - 1\n\r\n\r" + b +
                              "MAX\n\r" + b + "Sections - 45\n\r" + b +
                              "Links in section - 50\n\r" + b +
                              "Items in one menu - 50\n\r\n\r\n\rSave statistic in Log file ?");
    // Cancelled: no log.
    EXPECT_FALSE(fs::exists(f.log()));
}

TEST(Statistic, YesAppendsABlockAndNoLeavesTheLogAlone) {
    Counting f;
    f.writeFile(f.log(), "old report");
    f.answer(platform::answers::kNo);
    f.controller->runCommand(Command::Statistic);
    EXPECT_EQ(f.readFile(f.log()), "old report");

    f.answer(platform::answers::kYes);
    f.controller->runCommand(Command::Statistic);
    f.answer(platform::answers::kYes);
    f.controller->runCommand(Command::Statistic);
    const std::string log = f.readFile(f.log());
    // The old text gains the line end it lacked; each block opens with its date line.
    ASSERT_TRUE(log.starts_with("old report\r\n\r\n\r\n"));
    // "old report" is 10 characters and the three line ends are 6, so the date line starts at
    // index 16.
    const std::size_t firstDate = std::string("old report\r\n\r\n\r\n").size();
    const std::size_t dateEnd = log.find("\r\n", firstDate);
    // The date line is taken from the log itself, so the expected text does not depend on the day
    // of the run. Only its shape is checked: 37 underscores at the end and more than 8 characters
    // before them.
    const std::string date = log.substr(firstDate, dateEnd - firstDate);
    EXPECT_TRUE(date.ends_with(std::string(37, '_'))) << date;
    EXPECT_GT(date.size(), 37u + 8u) << date;
    const std::string block = lines({"", "", date}) + kBlockSections + kBlockEnd;
    EXPECT_EQ(log, "old report\r\n" + block + block);
    EXPECT_TRUE(f.fake.dialogs.errors().empty());
}

TEST(Statistic, ALogThatCannotBeWrittenIsReportedAndKept) {
    Counting f;
    // With 4000 bytes in the log and a limit of 4096, only 96 bytes are left. The report is longer
    // than that, so the append fails partway.
    const std::string old(4000, 'x');
    f.writeFile(f.log(), old);
    f.answer(platform::answers::kYes);
    {
        fakes::FileSizeLimit limit(4096);
        f.controller->runCommand(Command::Statistic);
    }
    EXPECT_EQ(f.fake.dialogs.errors(),
              std::vector<std::string>{f.log().string() + ": File too large"});
    // Whatever part of the block fitted must be gone again, leaving the log exactly as it was.
    EXPECT_EQ(f.readFile(f.log()), old);
}

TEST(Statistic, WithoutSectionsTheBlockHoldsTheDateAndTheSummary) {
    Fixture f;
    f.start();
    fakes::ScriptedDialogs::Answer yes;
    yes.button = platform::answers::kYes;
    f.fake.dialogs.answers.push_back(yes);
    f.controller->runCommand(Command::Statistic);
    const std::string log = f.readFile(f.folder() / "Log_st.txt");
    // Only the end is compared, because the date line before it varies.
    EXPECT_TRUE(log.ends_with(lines({"", "", "Main", "", "Sections - 0", "", "Links      - 0", "",
                                     "Mark       - 0", "", "Plus", "", "Links      - 0", ""})))
        << log;
    // One date line holds 37 underscores; a second block would make it 74.
    EXPECT_EQ(std::count(log.begin(), log.end(), '_'), 37);
}

} // namespace statistics_commands_test
} // namespace
