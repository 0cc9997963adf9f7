/*
 * Checks the text of the datafile page, built in memory from a list of sections, without storing
 * it. Some tests compare whole pages or single lines with fixed bytes. Others search the page for
 * the piece a difficult name or path must turn into, then give the page to the reader and expect
 * the sections back. Writer and reader are thus held to one format: a change in how one of them
 * escapes or marks something has to be matched in the other.
 */
#include "core/format/datafile_writer.h"

#include "core/format/datafile_reader.h"
#include "core/text/text_encoding.h"
#include "datafile_fixtures.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

namespace {
namespace datafile_writer_test {

using namespace varnimo;
using model::LinkItem;
using model::Section;
using model::SectionList;
using model::SectionType;

namespace {

// Fills the section in the order of its members: name, type, whether it is included, and the
// links.
Section section(std::string name, SectionType type, bool included, std::vector<LinkItem> items) {
    return {std::move(name), type, included, std::move(items)};
}

} // namespace

TEST(DatafilePage, ExamplePageByteForByte) {
    const std::string expected = datafile_fixtures::testData("links.html");
    // Stops here if the example page came back empty, since a comparison with it would then say
    // nothing useful.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(format::buildDatafilePage(datafile_fixtures::linksExampleModel(),
                                        "/home/ann/links.html", "links.files", std::nullopt),
              expected);
}

TEST(DatafilePage, EmptyListAndFixedPages) {
    EXPECT_EQ(format::buildDatafilePage({}, "/x/links.html", "links.files", std::nullopt),
              std::string(datafile_fixtures::kPageHead) + "</BODY>\n\r</HTML>\r\n");
    // The beginning shared by both fixed pages. Its lines end in LF CR, not CR LF, and the
    // comparison is by bytes.
    const std::string pieces = "<HTML>\n\r<HEAD>\n\r<TITLE>Varnimo:(HTML/Data)</TITLE>\n\r"
                               "</HEAD>\n\r<BODY>\n\r<META content=\"text/html; "
                               "charset=windows-1251\" http-equiv=Content-Type>\n\r<BODY "
                               "bgColor=#dddd99  TEXT=\"#000000\"  LINK=\"#1B1B7A\" "
                               "VLINK=\"#1B1B7A\" ALINK=\"#1B1B7A\">\n\r<META NAME=\"Data\" "
                               "CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\n\r";
    EXPECT_EQ(format::newEmptyDatafilePage(), pieces + "\n\r</BODY>\n\r</HTML>\r\n");
    // Unlike the new empty page, this one has an empty centred block and no line break after the
    // closing tag.
    EXPECT_EQ(format::missingDatafilePage(),
              pieces + "<CENTER>\n\r\n\r\n\r</CENTER></BODY>\n\r</HTML>");
}

TEST(DatafilePage, CharsetChangesOnlyItsLine) {
    const SectionList list = datafile_fixtures::linksExampleModel();
    const auto plain = datafile_fixtures::splitLines(
        format::buildDatafilePage(list, "links.html", "F", std::nullopt));
    const auto other =
        datafile_fixtures::splitLines(format::buildDatafilePage(list, "links.html", "F", "koi8-r"));
    // The loop uses the same index for both pages, so a different number of lines must end the
    // test first.
    ASSERT_EQ(plain.size(), other.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i != 10) {
            EXPECT_EQ(plain[i], other[i]) << i;
        }
    }
    EXPECT_EQ(other[10], "<META content=\"text/html; charset=koi8-r\" http-equiv=Content-Type>");
}

// One place with a non-ASCII byte is enough to make the page declare utf-8, whether it comes from
// a section, a link, the datafile's name or the picture folder.
TEST(DatafilePage, DeclaresUtf8WhenAnyByteIsNotAscii) {
    struct Case {
        const char* where;
        std::string sectionName, linkName, link, target, pictureFolder;
    };
    // Each case has exactly one field that is not ASCII, so a place the writer forgot to look at
    // fails under its own name.
    const std::vector<Case> cases = {
        {"section name", "Раздел", "n", "/l", "links.html", "links.files"},
        {"link name", "S", "•n", "/l", "links.html", "links.files"},
        {"link", "S", "n", "/home/ann/план.txt", "links.html", "links.files"},
        {"title", "S", "n", "/l", "/home/ann/ссылки.html", "links.files"},
        {"picture folder", "S", "n", "/l", "links.html", "ссылки.files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        SectionList list;
        list.sections = {
            section(c.sectionName, SectionType::Files, true, {{c.linkName, c.link, true}})};
        const auto lines = datafile_fixtures::splitLines(
            format::buildDatafilePage(list, c.target, c.pictureFolder, std::nullopt));
        ASSERT_GT(lines.size(), 10u);
        EXPECT_EQ(lines[10], "<META content=\"text/html; charset=utf-8\" http-equiv=Content-Type>");
        // A charset given by the user is declared whatever the page holds.
        EXPECT_EQ(datafile_fixtures::splitLines(
                      format::buildDatafilePage(list, c.target, c.pictureFolder, "koi8-r"))[10],
                  "<META content=\"text/html; charset=koi8-r\" http-equiv=Content-Type>");
    }
}

TEST(DatafilePage, TitleNamesAndLineBreaks) {
    SectionList list;
    // Holds a '<', quotes and a line break in one name. The quotes stay as they are in the text of
    // the page; only the other two are changed.
    list.sections = {section("a<b \"c\"\nd", SectionType::Files, true, {{"n", "/l", true}})};
    const std::string page = format::buildDatafilePage(list, "/x/my.links.html", "", std::nullopt);
    // The title is the file name without its folder and without the last extension only:
    // "/x/my.links.html" gives "my.links".
    EXPECT_NE(page.find("Size=\"7\">my.links</Font>"), std::string::npos);
    // Every '<' of a section name is a reference; inside lines a break becomes CR LF, in the
    // tail line it stays.
    EXPECT_NE(page.find("<a href  =\"#z1\">a&lt;b \"c\"\r\nd</a>&nbsp;&nbsp;|&nbsp;\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("<a name=\"#z1\">a&lt;b \"c\"\r\nd</Font>"), std::string::npos);
    EXPECT_NE(page.find("<a href  =\"#z1\">a&lt;b \"c\"\nd</a>&nbsp;&nbsp;|&nbsp;\n\r</Center>"),
              std::string::npos);
    // Without a picture folder the pictures are referred to from the root.
    EXPECT_NE(page.find("<image src=\"\\files.jpg\""), std::string::npos);
}

// Texts that look like markup are written so that the page shows them and reads them back.
TEST(DatafilePage, MarkupInTextsIsWrittenAsText) {
    // One text that could be taken for markup, and the piece of the page it must become.
    struct Case {
        std::string sectionName, itemName, link;
        bool included;
        std::string written; // a piece of the page
    };
    // A '<' in a link's name is escaped where it could open a tag or a comment, but "a < b > c"
    // stays as it is. The end of a comment is broken up as "--&gt;", because an excluded link is
    // itself written inside a comment. An "&amp;" in a link becomes "&amp;amp;", so that reading
    // it back gives "&amp;" and not "&".
    const std::vector<Case> cases = {
        {"S", "Notes <!-- draft", "/n", true, "<a href=\"/n\">Notes &lt;!-- draft</a>"},
        {"S", "Chapter <a_section> two", "/c", true, ">Chapter &lt;a_section> two</a>"},
        {"A<a_section>B", "n", "/l", true, "<a name=\"#z1\">A&lt;a_section>B</Font>"},
        {"Tips <!-- x", "n", "/l", true, "<a name=\"#z1\">Tips &lt;!-- x</Font>"},
        {"c --> d", "n", "/l", true, "<a name=\"#z1\">c --&gt; d</Font>"},
        {"S", "x --> y", "/l", false, "<!--<a href=\"/l\">x --&gt; y</a>-->"},
        {" Pad\t", "n", "/l", true, "<a name=\"#z1\">&#32;Pad&#9;</Font>"},
        {"S", "MailTo: me", "/l", true, ">MailTo&#58; me</a>"},
        {"S", "n", "https://a.org/?q=\"x\"&amp;", true,
         "<a href=\"https://a.org/?q=&quot;x&quot;&amp;amp;\">"},
        {"S", "a < b > c", "/l", true, ">a < b > c</a>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        SectionList list;
        // The second section follows the difficult text, so markup that leaked out of the first
        // one and swallowed what comes after would show as a wrong or missing "Next".
        list.sections = {
            section(c.sectionName, SectionType::Websites, true, {{c.itemName, c.link, c.included}}),
            section("Next", SectionType::Files, true, {{"k", "/k", true}})};
        const std::string page = format::buildDatafilePage(list, "/x/links.html", "F", {});
        EXPECT_NE(page.find(c.written), std::string::npos) << page;
        SectionList read;
        // The reader must have nothing to report, even if the sections come out right.
        EXPECT_EQ(format::readDatafileText(page, read).findingCount, 0u);
        EXPECT_EQ(read.sections, list.sections);
    }
}

// A path a browser would read as something else is written as a file URL; the reader gives
// back the same bytes.
TEST(DatafilePage, PathsAreWrittenAsABrowserOpensThem) {
    // Left is the path in the model, right the address in the page. A space alone does not call
    // for a URL, as "My Notes.txt" shows, but once a '#' or '%' does, the spaces are escaped too:
    // "my file #1 100%.txt" becomes "my%20file%20%231%20100%25.txt". Bytes that are no UTF-8 are
    // escaped one by one, so \xFF becomes %FF.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/ann/my file #1 100%.txt", "file:///home/ann/my%20file%20%231%20100%25.txt"},
        {"/tmp/q?x=1.txt", "file:///tmp/q%3Fx%3D1.txt"},
        {"/tmp/a&b<c>'q\".txt", "file:///tmp/a%26b%3Cc%3E%27q%22.txt"},
        {"/tmp/two\nlines\tand\xFF", "file:///tmp/two%0Alines%09and%FF"},
        {"/tmp/back\\slash", "file:///tmp/back%5Cslash"},
        // A colon is no drive unless a letter comes before it, and then it is written escaped.
        {"/\xFE:", "file:///%FE%3A"},
        {"/C:/x#1", "file:///C%3A/x%231"},
        // Paths a browser opens as they are stay as they are.
        {"/home/ann/My Notes.txt", "/home/ann/My Notes.txt"},
        {"/tmp/R&D (old)/a+b.txt", "/tmp/R&D (old)/a+b.txt"},
    };
    for (const auto& [path, href] : cases) {
        SCOPED_TRACE(path);
        SectionList list;
        // The same path goes through a section of files and one of e-mail, because the latter puts
        // "mailto:" before the address and the reader has to take it off again.
        list.sections = {
            section("F", SectionType::Files, true, {{"n", path, true}}),
            section("M", SectionType::Email, true, {{"m", "a#b@c.d", true}, {"p", path, true}})};
        const std::string page = format::buildDatafilePage(list, "/x/links.html", "F", {});
        EXPECT_NE(page.find("<a href=\"" + href + "\">n</a>"), std::string::npos);
        // An e-mail address is no path; a path among them is one.
        EXPECT_NE(page.find("<a href=\"mailto:a#b@c.d\">m</a>"), std::string::npos);
        EXPECT_NE(page.find("<a href=\"mailto:" + href + "\">p</a>"), std::string::npos);
        SectionList read;
        format::readDatafileText(page, read);
        // The model gets the plain path back and not the file URL, so the next save starts from
        // the same text.
        EXPECT_EQ(read.sections, list.sections);
    }
}

// A name that is not UTF-8 (a file name in another encoding taken as the name) keeps the page
// UTF-8: it alone is written as Windows-1251 text, and every other name reads back as it is.
// The datafile's own name is such a name too.
TEST(DatafilePage, ANameThatIsNotUtf8LeavesTheOthersWhole) {
    // The first link has a name and a path that are not UTF-8, the second a name that is. Only the
    // first name may change on the way through the page.
    SectionList list;
    list.sections = {section(
        "\xCF\xE0\xEF\xEA\xE0", SectionType::Files, true,
        {{"\xC0\xE1 old", "/old/\xC0\xE1", true}, {"\xD0\xAF\xD0\xBD\xD0\xB0", "/new", true}})};
    // A datafile named so too: its picture folder is an escaped address.
    const std::string page =
        format::buildDatafilePage(list, "/x/\xF1 100%.html", "\xF1 100%.files", {});
    EXPECT_TRUE(text::isValidUtf8(page));
    // In the picture address the byte F1 and the percent sign are escaped, while the space and the
    // backslash before the file name stay.
    EXPECT_NE(page.find("<image src=\"%F1 100%25.files\\files.jpg\""), std::string::npos);
    EXPECT_NE(page.find("Size=\"7\">\xD1\x81 100%</Font>"), std::string::npos); // "с 100%"
    SectionList read;
    format::readDatafileText(page, read);
    ASSERT_EQ(read.sections.size(), 1u);
    EXPECT_EQ(read.sections[0].name, "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"); // "Папка"
    // The name comes back converted to UTF-8, but the link keeps its two original bytes: a
    // converted path would no longer name the same file.
    EXPECT_EQ(read.sections[0].items,
              (std::vector<LinkItem>{{"\xD0\x90\xD0\xB1 old", "/old/\xC0\xE1", true},
                                     {"\xD0\xAF\xD0\xBD\xD0\xB0", "/new", true}}));
}

TEST(DatafilePage, UndeterminedSectionKeepsItsLinks) {
    SectionList list;
    // This type has no picture name and no type word, which leaves "\.jpg" and an empty "()" in
    // the page. Its links are written without "mailto:", even one that looks like an e-mail
    // address, and the excluded one is put in a comment.
    list.sections = {section("Odd", SectionType::Undetermined, true,
                             {{"Site", "https://example.org", true}, {"a", "b@c.d", false}})};
    const std::string page = format::buildDatafilePage(list, "links.html", "links.files", {});
    EXPECT_NE(page.find("<image src=\"links.files\\.jpg\""), std::string::npos);
    EXPECT_NE(page.find("<!--()-->\r\n<br>\r\n<a href=\"https://example.org\">Site</a>\r\n"
                        "<!--<a href=\"b@c.d\">a</a>-->\r\n"),
              std::string::npos);
}

TEST(DatafilePage, RoundTrips) {
    const std::string cyrillic = "\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0";
    // The first model stays empty, so a page without sections is read back as well.
    std::vector<SectionList> models(6);
    models[1].sections = {section("Empty", SectionType::Files, true, {})};
    // Mixes included and excluded sections with included and excluded links in them: both states
    // must survive independently, as in "Old mail", which is excluded but holds an included link.
    models[2].sections = {
        section("Files", SectionType::Files, true,
                {{"Notes", "/home/ann/My Notes.txt", true},
                 model::makeDivider(),
                 {"Old", "/old", false},
                 {"a<b> \"q\" x=y", "/p?a=1&b=\"2\"", true},
                 // Texts the reader would take for references or markup.
                 {"R&amp;D <!-- x --> &#8226; </b>", "/r?a=1&amp;b=2&lt;", true}}),
        section("Folders", SectionType::Folder, false,
                {{"Proj", "/proj", true}, model::makeDivider(), {"Bak", "/bak", false}}),
        section("Web \"x\" = y > z", SectionType::Websites, true,
                {{"Site", "https://example.org/?q=<b>", true}, {"Gone", "http://a.b", false}}),
        section("Mail", SectionType::Email, true,
                {{"Ann", "ann@example.org", true}, {"Bob", "bob@example.org", false}}),
        section("Old mail", SectionType::Email, false,
                {{"Cid", "cid@example.org", true}, {"Dan", "dan@example.org", false}}),
        section("Odd", SectionType::Undetermined, false,
                {{"x", "mailto:x@y.z", true}, {"y", "/y", false}}),
        section(cyrillic + " \xC3\x80\xC3\xBF", SectionType::Files, true,
                {{cyrillic, "/" + cyrillic, true}, {"\xC3\xA9t\xC3\xA9", "/\xC3\xA9", false}}),
    };
    models[3].sections = {section("Only excluded", SectionType::Folder, false, {})};
    // A large list of 45 sections with 51 entries each. Every third section, from 0 on, and every
    // fourth link, from 0 on, is excluded, so the states change throughout the page.
    for (int i = 0; i < 45; ++i) {
        Section s = section("Section " + std::to_string(i), SectionType::Files, i % 3 != 0, {});
        for (int j = 0; j < 50; ++j)
            s.items.push_back({"Link " + std::to_string(j),
                               "/data/" + std::to_string(i) + "/" + std::to_string(j), j % 4 != 0});
        // Inserted once the 50 links are there, so the position exists; the divider ends up
        // between "Link 9" and "Link 10".
        s.items.insert(s.items.begin() + 10, model::makeDivider());
        models[4].sections.push_back(std::move(s));
    }
    // Links that resemble the page's own markup: "#z1" is the form of the index entries, "a>-->"
    // looks like the end of a comment, and the last one would add a target attribute if its quotes
    // were not escaped.
    models[5].sections = {
        section("Last", SectionType::Websites, true,
                {{"Index", "#z1", true},
                 {"Tail", "a>-->", true},
                 {"Quoted \" target", "https://a.org/\" target=\"_blank", true}})};

    for (const SectionList& model : models) {
        SCOPED_TRACE(::testing::PrintToString(model.sections));
        const std::string page = format::buildDatafilePage(model, "links.html", "links.files", {});
        fakes::FakeServices fake;
        SectionList read;
        // Ends the test at the first model the reader has findings for, as the comparisons below
        // would only repeat the failure.
        ASSERT_EQ(format::readDatafileText(page, read).findingCount, 0u);
        EXPECT_EQ(read.sections, model.sections);
        EXPECT_TRUE(fake.dialogs.shown.empty());
        // The page written from what was read is the same page.
        EXPECT_EQ(format::buildDatafilePage(read, "links.html", "links.files", {}), page);
    }
}

} // namespace datafile_writer_test
} // namespace
