// The bookmark files against a real, independent client: buku (Debian package) imports our export
// and exports a file we import. buku runs with its database in a temporary folder.

#include "core/capture/bookmarks.h"
#include "core/text/text_case.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace bookmarks_buku_test {

using namespace varnimo;
using model::SectionType;

namespace {

// Runs the buku program through the shell and reads its output back from a file. Each test gets a
// new object and with it a new temporary home, so it starts with an empty database and cannot see
// the bookmarks of another test.
class Buku : public ::testing::Test {
protected:
    void SetUp() override {
        // A machine without buku skips these tests instead of failing them; the shell returns a
        // nonzero status when it cannot find the command.
        if (std::system("command -v buku >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "buku is not installed (scripts/deps.sh installs it)";
    }

    // Runs buku on its own database; its standard output.
    std::string buku(const std::string& arguments) {
        // Both HOME and XDG_DATA_HOME point into the temporary folder, so the database of the user
        // who runs the tests stays untouched. The arguments reach the shell as they are, so
        // callers must quote paths and addresses themselves, above all those containing "&".
        const std::string home = m_home.path().string();
        const std::string out = home + "/out.txt";
        const std::string command = "HOME='" + home + "' XDG_DATA_HOME='" + home +
                                    "/data' buku --nostdin " + arguments + " </dev/null >'" + out +
                                    "' 2>/dev/null";
        // A failing command is recorded with its full text, but the test goes on with whatever
        // output there is.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return read(out);
    }

    // A file that cannot be opened reads as an empty string, so callers notice it only through
    // their own checks.
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string file(const std::string& name) const { return m_home.path().string() + "/" + name; }

    fakes::TempFolder m_home;
};

struct Record {
    std::string url, title, tags;
};

// buku's "-p -f 40" lines: address, title and tags separated by tabs.
std::vector<Record> records(const std::string& printed) {
    std::vector<Record> out;
    std::istringstream lines(printed);
    // A line with fewer than three fields leaves the remaining ones empty, as for a bookmark
    // without tags.
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Record r;
        std::getline(fields, r.url, '\t');
        std::getline(fields, r.title, '\t');
        std::getline(fields, r.tags, '\t');
        out.push_back(r);
    }
    return out;
}

} // namespace

TEST_F(Buku, ImportsOurExportWithNamesAndFoldersAsTags) {
    model::SectionList list;
    list.sections = {
        {"Work / Клиенты",
         SectionType::Websites,
         true,
         {{"R&D — план", "https://a.example/?x=1&y=2", true},
          model::makeDivider(),
          {"Quote \"q\" <b>", "https://b.example/a%20b", false}}},
        {"Mail", SectionType::Email, true, {{"Ann", "ann@example.org", true}}},
        // buku leaves file URLs out by design; they are in the file all the same.
        {"Files", SectionType::Files, true, {{"Notes", "/home/ann/notes.txt", true}}},
    };
    const std::string exported = file("export.html");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // buku opens it.
    std::ofstream(exported, std::ios::binary) << format::bookmarkFileText(list);
    buku("--tacit -i '" + exported + "'");
    const std::vector<Record> taken = records(buku("-p -f 40 --nc"));
    // Five links and dividers go in and three records come out: the divider has no address and
    // buku drops the file link. The check is fatal because the loop below indexes the records.
    ASSERT_EQ(taken.size(), 3u) << buku("-p -f 40 --nc");
    // buku stores tags in lower case, so the expected folder names are lowered too, Cyrillic
    // letters included. Titles come back with "&", quotes and "<b>" as plain characters, while
    // "%20" in the address stays encoded.
    const std::vector<std::vector<std::string>> expected = {
        {"https://a.example/?x=1&y=2", "R&D — план", text::lowerCase("Work / Клиенты")},
        {"https://b.example/a%20b", "Quote \"q\" <b>", text::lowerCase("Work / Клиенты")},
        {"mailto:ann@example.org", "Ann", "mail"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(taken[i].url, expected[i][0]);
        EXPECT_EQ(taken[i].title, expected[i][1]);
        EXPECT_EQ(taken[i].tags, expected[i][2]);
    }
    EXPECT_NE(read(exported).find("file:///home/ann/notes.txt"), std::string::npos);
}

TEST_F(Buku, ItsExportImportsWithItsFolder) {
    // One bookmark has tags and the other has none, yet both must end up in the same section: the
    // tags do not create sections of their own.
    buku("-a 'https://example.org/a?x=1&y=2' work,clients --title 'Ex & ample'");
    buku("-a 'https://example.net/' --title 'Пример'");
    const std::string exported = file("buku.html");
    buku("-e '" + exported + "'");
    const std::string text = read(exported);
    // Without this check a changed export format would show up further down as a puzzling count of
    // zero links.
    ASSERT_TRUE(format::isBookmarkFileText(text)) << text;
    model::SectionList list;
    const capture::BookmarkImport result = capture::importBookmarks(
        format::parseBookmarkFile(text), "buku", list, [](const std::string&) { return false; });
    EXPECT_EQ(result.linksAdded, 2u);
    ASSERT_EQ(list.sections.size(), 1u);
    // The name passed to the import is just "buku", so "buku bookmarks" has to come from the
    // folder inside the exported file.
    EXPECT_EQ(list.sections[0].name, "buku bookmarks");
    EXPECT_EQ(list.sections[0].type, SectionType::Websites);
    EXPECT_EQ(list.sections[0].items,
              (std::vector<model::LinkItem>{{"Ex & ample", "https://example.org/a?x=1&y=2", true},
                                            {"Пример", "https://example.net/", true}}));
}

} // namespace bookmarks_buku_test
} // namespace
