// Search systems: their lines, the settings file, the editor window's logic, and plain text
// typed as a website becoming a search.

#include "core/settings/search_system_commands.h"
#include "core/storage/options.h"
#include "core/websearch/search_systems.h"
#include "settings_fixture.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {
namespace search_systems_test {

using namespace varnimo;
using namespace varnimo::testing;
using model::LinkItem;
using settings::Command;
using websearch::SearchSystem;
namespace opt = storage::options;

namespace {

using Systems = std::vector<SearchSystem>;

// A started window whose dialogs are answered from a queue. The helpers only add to that queue or
// prepare the settings file, so they go before the command under test.
struct Started : Fixture {
    Started() { start(); }
    // Answers a box with two fields, the name first and the command second.
    void answerTwo(std::string name, std::string command) {
        fakes::ScriptedDialogs::Answer a;
        a.value1 = std::move(name);
        a.value2 = std::move(command);
        fake.dialogs.answers.push_back(a);
    }
    // Answers a choice from a list by its index, counted from 0. With ok false the choice counts
    // as cancelled, whatever the index.
    void answerChoice(int index, bool ok = true) {
        fakes::ScriptedDialogs::Answer a;
        a.confirmed = ok;
        a.itemIndex = index;
        fake.dialogs.answers.push_back(a);
    }
    // Goes straight to the settings file, past the editor. The editor tests call it before they
    // make an editor, whose rows begin with the saved ones. A failed ASSERT here leaves only this
    // helper, and the test itself goes on.
    void systems(const Systems& list) {
        ASSERT_TRUE(websearch::saveSearchSystems(launcher.ini(), list));
    }
    model::Section& current() { return *controller->document().sections().current(); }
};

} // namespace

TEST(SearchSystems, LinesFollowTheReadingRules) {
    // Six lines give four systems. The blank line and the one that begins with "*" are skipped. A
    // line is split at its first "=", so "expr=" stays in the command of Math. Without "=", or
    // with nothing before it, the name is empty. Both kinds of line end are read, and the last
    // line needs none.
    const std::string text = "Web=https://search.example/?q=\r\n"
                             "\r\n"
                             "*Old=https://old.example/\n"
                             "just a command\n"
                             "Math=https://calc.example/?x=1&expr=\n"
                             "=nameless";
    EXPECT_EQ(format::parseSearchSystems(text),
              (Systems{{"Web", "https://search.example/?q="},
                       {"", "just a command"},
                       {"Math", "https://calc.example/?x=1&expr="},
                       {"", "nameless"}}));
    EXPECT_TRUE(format::parseSearchSystems("").empty());
    // "Поиск" as a Windows desktop writes it.
    EXPECT_EQ(format::parseSearchSystems("\xCF\xEE\xE8\xF1\xEA=https://p.example/?q=\r\n"),
              (Systems{{"Поиск", "https://p.example/?q="}}));
}

// "A" and "a" are one key in the settings file. The later command "y" replaces "x", while the
// first spelling and its place in the order remain. Maps shows that an "=" inside a command
// survives the way to the file and back.
TEST(SearchSystems, SavingKeepsTheOrderAndNamesThatDifferInCaseShareAKey) {
    fakes::TempFolder folder;
    storage::IniFile ini(folder.path() / "Setting.ini");
    ASSERT_TRUE(websearch::saveSearchSystems(
        ini, {{"A", "x"}, {"Maps", "https://maps.example/?q=a=b"}, {"a", "y"}}));
    // A second object reads the file again, so the check covers what is on disk and not what ini
    // holds in memory.
    const storage::IniFile reread(folder.path() / "Setting.ini");
    EXPECT_EQ(websearch::readSearchSystems(reread),
              (Systems{{"A", "y"}, {"Maps", "https://maps.example/?q=a=b"}}));
    // Saving again replaces the section.
    ASSERT_TRUE(websearch::saveSearchSystems(ini, {{"Only", "https://only.example/"}}));
    EXPECT_EQ(websearch::readSearchSystems(storage::IniFile(folder.path() / "Setting.ini")),
              (Systems{{"Only", "https://only.example/"}}));
}

TEST(SearchSystems, ANewProgramFolderStartsWithSystemsThatAnOldOneDoesNotGet) {
    Fixture fresh;
    fresh.start();
    EXPECT_EQ(websearch::readSearchSystems(fresh.launcher.ini()),
              websearch::defaultSearchSystems());
    // Without this the comparison above would also pass if both lists were empty.
    EXPECT_FALSE(websearch::defaultSearchSystems().empty());

    // A settings file that is there already keeps what it holds, even no systems.
    Fixture old;
    // The file has to be there before start(), because start-up decides by it whether the folder
    // is new.
    old.writeFile(old.ini(), "[setting]\r\nsplash_window_visible=0\r\n");
    old.start();
    EXPECT_TRUE(websearch::readSearchSystems(old.launcher.ini()).empty());
}

// Three adds use up the three answers, and the fourth finds the queue empty, which counts as
// Cancel. Only the exact spelling "All systems" is reserved: it gives one beep and one notice, and
// the row is kept as "All systems1". "all systems" passes unchanged.
TEST(SearchSystemEditor, AddEditDeleteAndTheReservedName) {
    Started f;
    f.systems({{"Web", "https://search.example/?q="}});
    settings::SearchSystemEditor editor(f.controller->context());
    f.answerTwo("Maps", "https://maps.example/?q=");
    f.answerTwo("All systems", "https://all.example/?q=");
    f.answerTwo("all systems", "https://lower.example/?q=");
    EXPECT_TRUE(editor.add());
    EXPECT_TRUE(editor.add());
    EXPECT_TRUE(editor.add());
    EXPECT_FALSE(editor.add()); // cancelled
    EXPECT_EQ(editor.rows(), (Systems{{"Web", "https://search.example/?q="},
                                      {"Maps", "https://maps.example/?q="},
                                      {"All systems1", "https://all.example/?q="},
                                      {"all systems", "https://lower.example/?q="}}));
    EXPECT_EQ(f.fake.beeper.beeps.size(), 1u);
    EXPECT_EQ(f.fake.dialogs.texts("ShowNotice"),
              std::vector<std::string>{"[All systems]  is reserved word. Rename."});

    // Edit offers the row with its command trimmed.
    fakes::ScriptedDialogs::Answer asOffered;
    // Confirms the box with what it offered, as a user does who presses OK without typing.
    asOffered.asOffered = true;
    f.fake.dialogs.answers.push_back(asOffered);
    EXPECT_TRUE(editor.edit(1));
    EXPECT_EQ(f.fake.dialogs.shown.back().text, "Name");
    EXPECT_EQ(f.fake.dialogs.shown.back().offered, "https://maps.example/?q=");
    f.answerTwo("Map", "https://map.example/?q=");
    EXPECT_TRUE(editor.edit(1));
    // There are four rows, so row 9 does not exist and the edit is refused.
    EXPECT_FALSE(editor.edit(9));
    // The indexes mean the rows as they were before the call, in whatever order, and a repeated
    // one counts once. Rows 0 and 3 go, which leaves Map and All systems1.
    editor.remove({3, 0, 3});
    EXPECT_EQ(editor.rows(), (Systems{{"Map", "https://map.example/?q="},
                                      {"All systems1", "https://all.example/?q="}}));
    // Nothing is in the file before Save.
    EXPECT_EQ(websearch::readSearchSystems(f.launcher.ini()),
              (Systems{{"Web", "https://search.example/?q="}}));
    EXPECT_TRUE(editor.save());
    EXPECT_EQ(websearch::readSearchSystems(storage::IniFile(f.ini())), editor.rows());
}

TEST(SearchSystemEditor, LoadAppendsTheLinesOfATextFile) {
    Started f;
    // Empties the list first. A new program folder starts with the default systems, and they would
    // stand before the loaded lines.
    f.systems({});
    settings::SearchSystemEditor editor(f.controller->context());
    // Written on Windows: "Поиск" in Windows-1251.
    f.writeFile(f.folder() / "systems.txt",
                "*comment\r\n\xCF\xEE\xE8\xF1\xEA=https://ya.example/?text=\r\nbare\r\n");
    // The file follows the same rules as the settings section: the "*" line is dropped and "bare"
    // becomes a command without a name. The Windows-1251 bytes come out as UTF-8.
    EXPECT_TRUE(editor.load(f.folder() / "systems.txt"));
    EXPECT_EQ(editor.rows(), (Systems{{"Поиск", "https://ya.example/?text="}, {"", "bare"}}));
    // A file that cannot be read shows one error and leaves the two rows as they are.
    EXPECT_FALSE(editor.load(f.folder() / "missing.txt"));
    EXPECT_EQ(f.fake.dialogs.errors().size(), 1u);
    EXPECT_EQ(editor.rows().size(), 2u);
}

// The system's name is trimmed for the link, " Wiki " becoming "in Wiki", while the typed text is
// not changed.
TEST(WebsiteOrSearch, PlainTextBecomesASearchInTheChosenSystem) {
    Started f;
    f.systems({{"Web", "https://search.example/?q="}, {" Wiki ", "https://wiki.example/?s="}});
    addSection(f, "Web", model::SectionType::Websites, {});
    f.view.linkAnswers.push_back(settings::LinkAnswer{"", "rust borrow checker"});
    // Index 1 is the second system, Wiki.
    f.answerChoice(1);
    f.controller->runCommand(Command::ItemAdd);
    // The text goes after the prefix as typed, blanks included.
    EXPECT_EQ(f.current().items,
              (std::vector<LinkItem>{{"Find text [rust borrow checker] in Wiki",
                                      "https://wiki.example/?s=rust borrow checker", true}}));
    EXPECT_EQ(f.controller->messagePanel(), "Find [rust borrow checker]");
    ASSERT_FALSE(f.fake.dialogs.shown.empty());
    EXPECT_EQ(f.fake.dialogs.shown.back().caption, "Search system");
    EXPECT_EQ(f.fake.dialogs.shown.back().text, "Select system");
}

// Each case saves its systems and the option, types one answer and compares the whole list and the
// message panel. With the option off, or after a cancelled choice, the link name ends in "in "
// because no system was chosen. A typed name goes between the brackets, otherwise the text itself
// does.
TEST(WebsiteOrSearch, WhatBecomesOfTypedTextInEveryCase) {
    fakes::TempFolder files;
    // The name has a blank in it, so only the file's existence makes it a plain link.
    const std::string page = (files.path() / "saved page.html").string();
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // first case runs.
    std::ofstream(page) << "x";
    struct Case {
        const char* name;
        bool enabled;
        Systems systems;
        settings::LinkAnswer typed;
        // Says whether the choice of a system is expected to open. If so, it is cancelled.
        bool chooses;
        std::vector<LinkItem> result;
        std::string message;
    } const cases[] = {
        {"an address is a plain link",
         true,
         {{"Web", "https://s/?q="}},
         {"Docs", "www.example.org/docs"},
         false,
         {{"Docs", "www.example.org/docs", true}},
         ""},
        {"a file that is there is a plain link",
         true,
         {{"Web", "https://s/?q="}},
         {"", page},
         false,
         {{page, page, true}},
         ""},
        {"the option off keeps the bare text",
         false,
         {{"Web", "https://s/?q="}},
         {"Name", "plain text"},
         false,
         {{"Find text [Name] in ", "plain text", true}},
         ""},
        {"no systems add nothing", true, {}, {"", "plain text"}, false, {}, "Link is not added !"},
        {"a cancelled choice keeps the bare text",
         true,
         {{"Web", "https://s/?q="}},
         {"", "plain text"},
         true,
         {{"Find text [plain text] in ", "plain text", true}},
         "Find [plain text]"},
    };
    for (const auto& c : cases) {
        // A new window for each case, so neither links nor messages carry over.
        Started f;
        f.systems(c.systems);
        // Changed after start-up and still obeyed, so the option takes effect without a restart.
        opt::write(f.launcher.ini(), opt::kSearchSystemsEnabled, c.enabled);
        addSection(f, "Web", model::SectionType::Websites, {});
        f.view.linkAnswers.push_back(c.typed);
        if (c.chooses)
            f.answerChoice(0, false);
        f.controller->runCommand(Command::ItemAdd);
        EXPECT_EQ(f.current().items, c.result) << c.name;
        EXPECT_EQ(f.controller->messagePanel(), c.message) << c.name;
    }
}

} // namespace search_systems_test
} // namespace
