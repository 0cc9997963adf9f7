#include "core/capture/link_file.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {
namespace link_file_test {

using namespace varnimo;
using format::parseLinkText;
using model::LinkItem;
namespace fs = std::filesystem;

namespace {

// Binary mode writes the bytes as given, so line ends and single-byte letters reach the reader
// unchanged.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

// Two lines in a row make a name and a link, and an empty line closes the record early. In
// "A\nB\rC\r\n\nD" the three kinds of line end each break once: A and B pair up, the empty line
// leaves C alone, and D is the last line.
TEST(LinkFile, RecordsAreReadAsPairsWithALeftOverLineOnItsOwn) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<LinkItem> records;
    } const cases[] = {
        {"pairs and a last line", "A\r\nB\r\nC", {{"A", "B", true}, {"C", "C", true}}},
        {"a first empty line", "\r\nX", {{"X", "X", true}}},
        {"records between empty lines",
         "Page\r\nhttp://example.org\r\n\r\n/docs/plan.odt\r\n\r\nAnna\r\nanna@example.org\r\n\r\n",
         {{"Page", "http://example.org", true},
          {"/docs/plan.odt", "/docs/plan.odt", true},
          {"Anna", "anna@example.org", true}}},
        {"every line end",
         "A\nB\rC\r\n\nD",
         {{"A", "B", true}, {"C", "C", true}, {"D", "D", true}}},
        // A line of blanks is not empty and lines keep their blanks.
        {"blanks", " \r\n x \r\n", {{" ", " x ", true}}},
        {"a divider", "-\r\n\r\nNext\r\n", {model::makeDivider(), {"Next", "Next", true}}},
        {"nothing", "", {}},
        {"only empty lines", "\r\n\n\r\r\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseLinkText(c.text), c.records) << c.name;
}

TEST(LinkFile, WrittenItemsReadBackAsTheSameItems) {
    const std::vector<LinkItem> items = {{"Example", "http://example.org", true},
                                         {"/docs/plan.odt", "/docs/plan.odt", true},
                                         model::makeDivider(),
                                         {"Кириллица", "/home/anna/файл.txt", true},
                                         {"case", "CASE", true}};
    const std::string text = format::linkFileText(items);
    EXPECT_EQ(text, "Example\r\nhttp://example.org\r\n\r\n/docs/plan.odt\r\n\r\n-\r\n\r\n"
                    "Кириллица\r\n/home/anna/файл.txt\r\n\r\ncase\r\nCASE\r\n\r\n");
    EXPECT_EQ(parseLinkText(text), items);
    EXPECT_EQ(format::linkFileText({}), "");
}

TEST(LinkFile, FilesAreJoinedInOrderAndWindowsTextIsConverted) {
    fakes::TempFolder dir;
    const fs::path first = dir.path() / "first.txt";
    const fs::path second = dir.path() / "second.txt";
    // No line break at the end: the last line is a record of its own all the same.
    writeBytes(first, "A\r\nB\r\nC");
    writeBytes(second, "\xcf\xe0\xef\xea\xe0\r\n/home/\xe0\r\n"); // "Папка", "/home/а"
    const capture::JoinedLinkFiles joined = capture::readLinkFiles({first, second});
    EXPECT_FALSE(joined.unreadable);
    EXPECT_FALSE(joined.empty);
    EXPECT_EQ(
        parseLinkText(joined.text),
        (std::vector<LinkItem>{{"A", "B", true}, {"C", "C", true}, {"Папка", "/home/а", true}}));
}

TEST(LinkFile, EmptyAndUnreadableFilesAreTold) {
    fakes::TempFolder dir;
    const fs::path empty = dir.path() / "empty.txt";
    writeBytes(empty, "");
    const capture::JoinedLinkFiles nothing = capture::readLinkFiles({empty, empty});
    EXPECT_TRUE(nothing.empty);
    EXPECT_FALSE(nothing.unreadable);

    const fs::path lines = dir.path() / "lines.txt";
    writeBytes(lines, "\r\n\r\n");
    const capture::JoinedLinkFiles blank = capture::readLinkFiles({lines});
    // Line ends alone are content: the file is not empty, although no record comes out of it.
    EXPECT_FALSE(blank.empty);
    EXPECT_TRUE(parseLinkText(blank.text).empty());

    // The bad path stands between two readable ones, and a folder counts as unreadable just like a
    // missing file. The result names the path that failed.
    for (const fs::path& bad : {dir.path() / "missing.txt", dir.path()}) {
        const capture::JoinedLinkFiles failed = capture::readLinkFiles({empty, bad, lines});
        ASSERT_TRUE(failed.unreadable) << bad;
        EXPECT_EQ(*failed.unreadable, bad);
        EXPECT_FALSE(failed.error.empty());
    }
}

// Long and many lines read as their short forms do.
TEST(LinkFile, LineBreaksInBulkAndLongLinesReadAsRecords) {
    const std::string longLine(1 << 20, 'n');
    const struct {
        std::string text;
        std::vector<LinkItem> items;
    } cases[] = {
        {std::string(200000, '\r'), {}},
        {std::string(100000, '\n') + "name\r\nlink" + std::string(100000, '\r'),
         {{"name", "link", true}}},
        {longLine + "\n" + longLine, {{longLine, longLine, true}}},
        {longLine + "\r\n\r\n" + longLine,
         {{longLine, longLine, true}, {longLine, longLine, true}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseLinkText(c.text), c.items);
}

TEST(LinkFile, ItemsThatWouldNotReadBackAreToldApart) {
    struct Case {
        LinkItem item;
        bool fits;
    };
    const std::vector<Case> cases{
        {{"Plan", "/docs/plan.odt", true}, true},
        {{" blanks and\ttabs ", "/docs/ a\tb ", true}, true},
        {{"\xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD", "/docs/\xD0\xBF.odt", true}, true},
        {{"new\nline.txt", "/tmp/new\nline.txt", true}, false},
        {{"name", "/tmp/cr\r.txt", true}, false},
        {{"caf\xE9.txt", "/tmp/cafe.txt", true}, false},
        {{"cafe.txt", "/tmp/caf\xE9.txt", true}, false},
        {{"", "/tmp/x", true}, false},
        {{"x", "", true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.name + " | " + c.item.link);
        EXPECT_EQ(format::fitsLinkFile(c.item), c.fits);
    }
}

// Whatever fits a link file comes back from it as it went in, in order.
TEST(LinkFile, EveryItemThatFitsRoundTrips) {
    std::mt19937 random(26);
    const std::string_view alphabet = "ab -\t\r\n/\\\xD0\xBF\xE9";
    const auto text = [&] {
        std::string s;
        const int length = static_cast<int>(random() % 6);
        for (int i = 0; i < length; ++i)
            s += alphabet[random() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 500; ++round) {
        std::vector<LinkItem> items;
        for (int i = 0; i < 4; ++i) {
            LinkItem item{text(), random() % 3 == 0 ? std::string() : text(), true};
            if (item.link.empty())
                item.link = item.name;
            if (format::fitsLinkFile(item))
                items.push_back(item);
        }
        ASSERT_EQ(parseLinkText(format::linkFileText(items)), items);
    }
}

} // namespace link_file_test
} // namespace
