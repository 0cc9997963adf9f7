// A name is one line: wherever a name is made, a line break becomes a blank, and the name reads
// back from the saved datafile as it was shown.

#include "core/format/datafile_reader.h"
#include "core/model/names.h"
#include "core/settings/main_menu.h"
#include "settings_fixture.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>
#include <string>

namespace {
namespace one_line_names_test {

using namespace varnimo;
using namespace varnimo::testing;
using model::SectionType;
using settings::Command;

namespace {

// CR LF is one break and gives one blank, while LF CR is two breaks and gives two. Nothing is
// trimmed or merged: two CR LF pairs alone become a name of two blanks.
TEST(OneLineName, EachLineBreakBecomesOneBlank) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"line1\r\nline2", "line1 line2"},
        {"a\nb", "a b"},
        {"a\rb", "a b"},
        {"a\n\nb", "a  b"},
        {"a\r\n", "a "},
        {"\r\n\r\n", "  "},
        {"plain", "plain"},
        {"\n\r", "  "},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::oneLineName(c.in), c.out) << c.in;
}

// The break is a CR LF pair, so code that replaced each character by itself would show up as two
// blanks between the words.
constexpr const char* kTwoLines = "line1\r\nline2";

// Makes a name of kTwoLines the way a row says; where it ended up is the name to check.
struct NameCase {
    const char* name;
    // Plain function pointers, so the lambdas in the table can't capture anything; whatever make
    // leaves for made has to live in the Fixture.
    void (*make)(Fixture&);
    std::string (*made)(Fixture&);
};

// Gives the section in the live document, not a copy. The index isn't checked here, so the section
// must exist by the time this is called.
model::Section& sectionAt(Fixture& f, std::size_t i) {
    return f.controller->document().sections().sections[i];
}

// Queues one dialog answer, so it has to run before the command that opens the dialog. The rows
// pass the name as value1; ChangeLink also passes the address as value2.
void answerText(Fixture& f, const std::string& value1, const std::string& value2 = {}) {
    fakes::ScriptedDialogs::Answer a;
    a.value1 = value1;
    a.value2 = value2;
    f.fake.dialogs.answers.push_back(a);
}

// Each row reaches a name by a different way in, and the same test body then runs on all of them.
// A new way to make a name needs only a new row.
const NameCase kNameCases[] = {
    {"RenameSection",
     [](Fixture& f) {
         toolsWithItem(f);
         answerText(f, kTwoLines);
         f.controller->runCommand(Command::RenameSection);
     },
     [](Fixture& f) { return sectionAt(f, 0).name; }},
    {"AddSection",
     [](Fixture& f) {
         // This answer goes into the view's own queue, not into the scripted dialogs that
         // answerText fills.
         f.view.newSectionAnswers.push_back(settings::NewSectionAnswer{kTwoLines});
         f.controller->runCommand(Command::AddSection);
     },
     [](Fixture& f) { return sectionAt(f, 0).name; }},
    {"NameEditedInTheList",
     [](Fixture& f) {
         toolsWithItem(f);
         // No dialog is involved here: the edited text is handed straight to the item commands,
         // for section 0 and item 0.
         f.controller->itemCommands().nameEdited(0, 0, kTwoLines);
     },
     [](Fixture& f) { return sectionAt(f, 0).items[0].name; }},
    {"ChangeLink",
     [](Fixture& f) {
         toolsWithItem(f);
         // The command works on the selection, so the item has to be selected before ChangeLink
         // runs.
         f.view.selection = {{0}, 0};
         answerText(f, kTwoLines, "/bin/ed");
         f.controller->runCommand(Command::ChangeLink);
     },
     [](Fixture& f) { return sectionAt(f, 0).items[0].name; }},
    {"AddedEmailLink",
     [](Fixture& f) {
         addSection(f, "Mail", SectionType::Email, {});
         f.view.linkAnswers.push_back(settings::LinkAnswer{kTwoLines, "ann@example.org"});
         f.controller->runCommand(Command::AddItem);
     },
     [](Fixture& f) { return sectionAt(f, 0).items.at(0).name; }},
    {"PastedItem",
     [](Fixture& f) {
         // An item that holds a line break (an older datafile, another program) is pasted.
         addSection(f, "From", SectionType::Files, {{kTwoLines, "/bin/ed", true}});
         // The second section starts empty, so the item found there at index 0 can only be the
         // pasted one.
         emptySection(f);
         // Cut and Paste work on the current section, so the index is 0 for Cut and is moved to 1
         // before Paste. The selection is cleared in between because it belonged to the first
         // section.
         f.controller->document().sections().currentIndex = 0;
         f.view.selection = {{0}, 0};
         f.controller->runCommand(Command::Cut);
         f.controller->document().sections().currentIndex = 1;
         f.view.selection = {};
         f.controller->runCommand(Command::Paste);
     },
     [](Fixture& f) { return sectionAt(f, 1).items.at(0).name; }},
};

class NameMadeOneLine : public ::testing::TestWithParam<NameCase> {};

// Checks the name three times: in the document, in the raw text of the saved file, and after that
// text has been read back.
TEST_P(NameMadeOneLine, ReadsBackFromTheSavedDatafileAsShown) {
    Fixture f;
    f.start();
    GetParam().make(f);
    EXPECT_EQ(GetParam().made(f), "line1 line2");

    f.controller->runCommand(Command::SaveAll);
    // Stops at a failed save and shows its first error, because the checks below would otherwise
    // judge a file that wasn't written.
    ASSERT_TRUE(f.fake.dialogs.errors().empty()) << f.fake.dialogs.errors().front();
    const std::string page = f.readFile(f.controller->document().path());
    // Searches the raw text, since a break left in the file could be hidden by a reader that turns
    // it into a blank.
    EXPECT_EQ(page.find("line1\r\nline2"), std::string::npos);
    model::SectionList read;
    format::readDatafileText(page, read);
    bool found = false;
    // Looks at section names and item names alike, because the rows differ in which of the two
    // they make.
    for (const model::Section& s : read.sections) {
        found = found || s.name == "line1 line2";
        for (const model::LinkItem& item : s.items)
            found = found || item.name == "line1 line2";
    }
    EXPECT_TRUE(found) << page;
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Everywhere, NameMadeOneLine, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace one_line_names_test
} // namespace
