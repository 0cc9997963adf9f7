/*
 * Feeds bookmark files, as text, through the reader, the importer and the exporter, and checks
 * what comes out at each stage. The reader turns the text into a flat run of bookmarks, each
 * carrying its folder path, title and raw address. The importer sorts these into the sections of a
 * list that it changes in place, and returns a tally of what it added, skipped, found already
 * there or had no room for. The export tests close the circle: a list is written as a bookmark
 * file, read and imported into an empty list, and the sections must match. Since the list keeps
 * its contents between calls, several tests import the same text twice to prove that nothing is
 * added again.
 */
#include "core/capture/bookmarks.h"

#include "core/capture/link_file.h"
#include "core/text/text_case.h"
#include "datafile_fixtures.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace bookmarks_test {

using namespace varnimo;
using format::Bookmark;
using model::LinkItem;
using model::Section;
using model::SectionList;
using model::SectionType;

namespace {

// Binary mode keeps the file's line ends and bytes as stored. A file that cannot be opened gives
// an empty string without an error here, so the failure appears in the caller's checks.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(VARNIMO_TEST_DATA) + "/bookmarks/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool endsWithSlashOrProjects(const std::string& path) {
    return path == "/home/ann/Projects";
}

// Runs the reader and the importer in one step. The list is extended in place, so a test can pass
// one that already holds sections, or the same one twice. The top name becomes the section name
// for links that sit outside any folder.
capture::BookmarkImport importText(const std::string& text, SectionList& list,
                                   std::string_view topName = "top") {
    return capture::importBookmarks(format::parseBookmarkFile(text), topName, list,
                                    endsWithSlashOrProjects);
}

// A bookmark file of links in folders, as a browser writes it.
std::string
bookmarkFile(const std::vector<std::pair<std::string, std::vector<std::string>>>& folders) {
    // Folder names and addresses go into the markup unescaped, so callers must pass text without
    // '&', '<' or quotes unless they want it read as markup. Each address doubles as the link's
    // title. An empty address still writes a link, with an empty HREF.
    std::string text = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
    for (const auto& [folder, urls] : folders) {
        text += "<DT><H3>" + folder + "</H3>\n<DL><p>\n";
        for (const std::string& url : urls)
            text += "<DT><A HREF=\"" + url + "\">" + url + "</A>\n";
        text += "</DL><p>\n";
    }
    return text + "</DL><p>\n";
}

} // namespace

// The doctype alone decides. A byte order mark, line ends and blanks may come before it, and its
// letters may be in either case; markup without it, or an empty text, is refused.
TEST(BookmarkFile, IsRecognisedByItsDoctype) {
    EXPECT_TRUE(format::isBookmarkFileText(fixture("chromium.html")));
    EXPECT_TRUE(
        format::isBookmarkFileText("\xEF\xBB\xBF\r\n  <!doctype netscape-bookmark-file-1>"));
    EXPECT_FALSE(format::isBookmarkFileText("<HTML><a_section>"));
    EXPECT_FALSE(format::isBookmarkFileText(""));
}

// Checks the reader alone, before any import rule applies. A bookmark's folders run from the
// outermost to the innermost, so a link two levels below the bar has three entries.
TEST(BookmarkFile, ChromiumExportReadsWithFoldersNamesAndAddresses) {
    const std::vector<Bookmark> read = format::parseBookmarkFile(fixture("chromium.html"));
    // Must stop the test on failure, because the checks below index into the result.
    ASSERT_EQ(read.size(), 8u);
    const std::vector<std::string> bar = {"Bookmarks bar"};
    const std::vector<std::string> work = {"Bookmarks bar", "Работа"};
    const std::vector<std::string> clients = {"Bookmarks bar", "Работа", "Clients & partners"};
    EXPECT_EQ(read[0].folders, bar);
    EXPECT_EQ(read[0].title, "Search & find");
    EXPECT_EQ(read[0].url, "https://www.example.org/search?q=links&lang=en&page=2");
    EXPECT_EQ(read[1].folders, work);
    EXPECT_EQ(read[1].title, "План на «неделю»");
    EXPECT_EQ(read[2].folders, clients);
    EXPECT_EQ(read[2].title, "ACME — portal");
    EXPECT_EQ(read[2].url, "https://acme.example/portal?user=ann&tab=orders");
    // The reader keeps the scheme; it is the import that drops "mailto:" and stores the bare
    // address.
    EXPECT_EQ(read[3].url, "mailto:orders@acme.example?subject=Order");
    // After the nested folders closed, the next link is back in the bar.
    EXPECT_EQ(read[4].folders, bar);
    EXPECT_EQ(read[5].folders, std::vector<std::string>{"Other bookmarks"});
    // The path is still percent-encoded at this stage. After the import the same link is
    // "/home/ann/Documents/Tax 2026.pdf".
    EXPECT_EQ(read[5].url, "file:///home/ann/Documents/Tax%202026.pdf");
}

// A section holds links of one type, so a folder with mixed links is split and each part gets its
// kind in the name. Folder names are joined with " / " while the whole path fits. Web addresses
// keep their percent-encoding, file addresses become plain paths.
TEST(BookmarkImport, ChromiumFoldersBecomeSectionsByKind) {
    SectionList list;
    const capture::BookmarkImport result = importText(fixture("chromium.html"), list);
    const std::vector<Section> expected = {
        {"Bookmarks bar",
         SectionType::Websites,
         true,
         {{"Search & find", "https://www.example.org/search?q=links&lang=en&page=2", true}}},
        {"Bookmarks bar / Работа",
         SectionType::Websites,
         true,
         {{"План на «неделю»", "https://intranet.example.com/wiki/%D0%9F%D0%BB%D0%B0%D0%BD",
           true}}},
        // Too long with its path and mixed: the deepest folder and the kind.
        {"Clients & partners (Websites)",
         SectionType::Websites,
         true,
         {{"ACME — portal", "https://acme.example/portal?user=ann&tab=orders", true}}},
        {"Clients & partners (E-Mail)",
         SectionType::Email,
         true,
         {{"Orders by mail", "orders@acme.example?subject=Order", true}}},
        {"Other bookmarks (Files)",
         SectionType::Files,
         true,
         {{"Tax 2026", "/home/ann/Documents/Tax 2026.pdf", true}}},
        {"Other bookmarks (Folder)",
         SectionType::Folder,
         true,
         {{"Projects", "/home/ann/Projects", true}}},
        {"Other bookmarks (Websites)",
         SectionType::Websites,
         true,
         {{"News", "https://news.example.net/", true}}},
    };
    // Compares order as well as content: sections follow the order of the folders, and the parts
    // of a split folder stand next to each other.
    EXPECT_EQ(list.sections, expected);
    // Eight bookmarks were read and one had a script address, which leaves seven.
    EXPECT_EQ(result.linksAdded, 7u);
    EXPECT_EQ(result.sectionsAdded, 7u);
    // Counts source folders, not the sections made from them: two folders give one section each,
    // "Clients & partners" gives two and "Other bookmarks" three, so 4 folders make 7 sections.
    EXPECT_EQ(result.folders, 4u);
    // Skipped links are tallied by scheme, with the colon as part of the key.
    EXPECT_EQ(result.skippedSchemes, (std::map<std::string, std::size_t>{{"javascript:", 1}}));
    EXPECT_TRUE(result.leftOver.empty());
    EXPECT_EQ(list.currentIndex, 0u);
}

TEST(BookmarkImport, FirefoxExportKeepsDividersAndSkipsItsPlaces) {
    SectionList list;
    const capture::BookmarkImport result = importText(fixture("firefox.html"), list, "firefox");
    // The indexes used below depend on this count, so a mismatch ends the test here.
    ASSERT_EQ(list.sections.size(), 3u);
    EXPECT_EQ(list.sections[0].name, "Bookmarks Toolbar");
    EXPECT_EQ(list.sections[0].items[1],
              (LinkItem{"Docs <beta>", "https://docs.example.org/a%20b?x=1&y=2", true}));
    EXPECT_EQ(list.sections[1].name, "Mozilla Firefox");
    // The divider takes a place among the items: four entries, of which the one at index 2 is no
    // link.
    ASSERT_EQ(list.sections[1].items.size(), 4u);
    EXPECT_TRUE(model::isDivider(list.sections[1].items[2]));
    // Links outside any folder go to a section named after the file.
    EXPECT_EQ(list.sections[2].name, "firefox");
    EXPECT_EQ(list.sections[2].items,
              (std::vector<LinkItem>{{"Top level", "https://top.example.org/", true}}));
    // The two skipped kinds are counted separately and leave no empty items behind in the
    // sections.
    EXPECT_EQ(result.skippedSchemes,
              (std::map<std::string, std::size_t>{{"data:", 1}, {"place:", 1}}));
}

TEST(BookmarkImport, ImportingTwiceAddsNothingAndExistingSectionsTakeNewLinks) {
    SectionList list;
    // "Work" matches its folder in name and type and can be extended. "Mail" matches in name only,
    // since it holds files while the folder brings a web link.
    list.sections = {{"Work", SectionType::Websites, true, {{"A", "https://a.example/", true}}},
                     {"Mail", SectionType::Files, true, {}}};
    const std::string file = bookmarkFile(
        {{"Work", {"https://a.example/", "https://b.example/"}}, {"Mail", {"https://c.example/"}}});
    const capture::BookmarkImport first = importText(file, list);
    // Of the three links, a.example is already in "Work", b.example joins it and c.example opens a
    // new section: one duplicate, two added.
    EXPECT_EQ(first.duplicates, 1u);
    EXPECT_EQ(first.linksAdded, 2u);
    // Holds indexes into the list's sections, and only for sections that were there before the
    // import; the new one at index 2 is not reported.
    EXPECT_EQ(first.extendedSections, std::vector<std::size_t>{0});
    ASSERT_EQ(list.sections.size(), 3u);
    EXPECT_EQ(list.sections[0].items.size(), 2u);
    // A section of that name but another type is left alone: the folder gets a name of its own.
    EXPECT_EQ(list.sections[2].name, "Mail 2");
    EXPECT_EQ(list.sections[2].type, SectionType::Websites);

    // A full copy, because the second import works on the same list and must leave it equal to
    // this.
    const SectionList before = list;
    const capture::BookmarkImport second = importText(file, list);
    EXPECT_EQ(list, before);
    EXPECT_EQ(second.linksAdded, 0u);
    // All three links are now known, c.example included. That needs the "Mail" folder to find its
    // way back to "Mail 2"; otherwise a further section would appear on each import.
    EXPECT_EQ(second.duplicates, 3u);
}

// Two videos whose addresses differ in the case of their query are two links; a host written in
// capitals is the same site.
TEST(BookmarkImport, LinksThatDifferInTheCaseOfTheirPathAreTwo) {
    SectionList list;
    const std::string file = bookmarkFile(
        {{"Videos",
          {"https://www.youtube.com/watch?v=AbCdEf", "https://www.youtube.com/watch?v=abcdef",
           "https://WWW.YOUTUBE.COM/watch?v=abcdef"}}});
    const capture::BookmarkImport result = importText(file, list);
    ASSERT_EQ(list.sections.size(), 1u);
    EXPECT_EQ(list.sections[0].items.size(), 2u);
    // The first two addresses are added. The third differs from the second only in the case of its
    // host, so it is the one duplicate.
    EXPECT_EQ(result.linksAdded, 2u);
    EXPECT_EQ(result.duplicates, 1u);

    // In a full section the second video is offered in the left-over file, not counted as there.
    SectionList full;
    // Filled to the limit of 50 links: the first video plus the 49 numbered links added by the
    // loop.
    full.sections = {{"Videos", SectionType::Websites, true, {}}};
    full.sections[0].items.push_back({"AbCdEf", "https://www.youtube.com/watch?v=AbCdEf", true});
    for (int i = 1; i < 50; ++i)
        full.sections[0].items.push_back(
            {"v" + std::to_string(i), "https://v.example/" + std::to_string(i), true});
    const capture::BookmarkImport over = importText(file, full);
    EXPECT_EQ(over.duplicates, 1u);
    // Only the first video is in the section. The second finds no room, and the third is not a
    // duplicate this time because the second was never stored, so both are left over.
    ASSERT_EQ(over.leftOver.size(), 2u);
    EXPECT_EQ(over.leftOver[0].link, "https://www.youtube.com/watch?v=abcdef");
}

// A section name may have 30 characters. The shared folder name has 32, so it is too long even
// without its path and has to be cut, and the two cut names would then be equal. The number at the
// end of substr(8), "2025" or "2026", gives each folder a link of its own.
TEST(BookmarkImport, LongPathsAreShortenedWithoutSharingANameAcrossImports) {
    std::string text = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
    // Two nestings whose last folder has the same long name, and one folder name over the limit.
    for (const std::string outer : {"Archive 2025", "Archive 2026"})
        text += "<DT><H3>" + outer +
                "</H3><DL><p><DT><H3>Very important customer projects</H3>"
                "<DL><p><DT><A HREF=\"https://" +
                outer.substr(8) + ".example/\">x</A></DL><p></DL><p>\n";
    text += "<DT><H3>A folder name that is much longer than thirty characters</H3><DL><p>"
            "<DT><A HREF=\"https://long.example/\">y</A></DL><p>\n</DL>";
    SectionList list;
    importText(text, list);
    ASSERT_EQ(list.sections.size(), 3u);
    // Cut to 29 characters plus the ellipsis, which makes 30. The ellipsis is three bytes in UTF-8
    // but one character, and the limit counts characters.
    EXPECT_EQ(list.sections[0].name, "Very important customer proje\xE2\x80\xA6");
    // The number needs room as well, so it replaces the ellipsis: 28 characters of the name and "
    // 2" make 30 again.
    EXPECT_EQ(list.sections[1].name, "Very important customer proj 2");
    EXPECT_EQ(list.sections[2].name, "A folder name that is much lo\xE2\x80\xA6");
    for (const Section& s : list.sections)
        EXPECT_LE(text::charCount(s.name), model::kMaxSectionName) << s.name;
    // The second import finds each folder's own section again.
    const SectionList before = list;
    // If the cut names were matched to the wrong section, the 2026 link would be added to the 2025
    // section or open a third one, and the lists would differ.
    importText(text, list);
    EXPECT_EQ(list, before);
}

TEST(BookmarkImport, WhatTheLimitsRefuseIsCountedAndKept) {
    // 10,000 links in 400 folders of 25: room for 45 sections of 25 links each.
    std::string text = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
    // Writes the folders in ascending order; the checks on the left-over links below rely on that
    // order.
    for (int f = 0; f < 400; ++f) {
        text += "<DT><H3>Folder " + std::to_string(f) + "</H3>\n<DL><p>\n";
        for (int l = 0; l < 25; ++l)
            text += "<DT><A HREF=\"https://f" + std::to_string(f) + ".example/" +
                    std::to_string(l) + "\">L" + std::to_string(l) + "</A>\n";
        text += "</DL><p>\n";
    }
    SectionList list;
    // Takes one of the 45 places in advance, so folders 0 to 43 still get a section and folder 44
    // is the first that does not.
    list.sections = {{"Full", SectionType::Websites, true, {}}};
    for (int l = 0; l < 50; ++l)
        list.sections[0].items.push_back({"x", "https://full.example/" + std::to_string(l), true});
    // The last folder's links go to the full section: over its link limit.
    text +=
        "<DT><H3>Full</H3><DL><p><DT><A HREF=\"https://full.example/new\">New</A></DL><p>\n</DL>";
    const capture::BookmarkImport result = importText(text, list);
    // The list stops exactly at the section limit: the one that was there and 44 new ones.
    EXPECT_EQ(list.sections.size(), model::kMaxSections);
    EXPECT_EQ(result.sectionsAdded, 44u);
    EXPECT_EQ(result.linksAdded, 44u * 25u);
    // 400 folders less the 44 that found a place leave 356, and with 25 links each that is 8,900
    // links over the section limit.
    EXPECT_EQ(result.foldersOverLimit, 356u);
    EXPECT_EQ(result.overSectionLimit, 356u * 25u);
    // The "Full" folder has a section, so its one link fails on the link limit and is not counted
    // with the 8,900.
    EXPECT_EQ(result.overLinkLimit, 1u);
    // Nothing refused is lost: both kinds of refusal end up in one list, 8,900 + 1 links.
    ASSERT_EQ(result.leftOver.size(), 356u * 25u + 1u);
    // Left-over links keep the order of the file, from the first refused folder to the extra one
    // appended at the end.
    EXPECT_EQ(result.leftOver.front(), (LinkItem{"L0", "https://f44.example/0", true}));
    EXPECT_EQ(result.leftOver.back(), (LinkItem{"New", "https://full.example/new", true}));
    // The summary must show the same figures as the counters above: 44 times 25 is 1,100 imported
    // links.
    const std::string summary = capture::importSummary(result);
    EXPECT_NE(summary.find("Links imported: 1100"), std::string::npos) << summary;
    EXPECT_NE(summary.find("no room for 356 more sections (limit 45): 8900 links"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("sections full (limit 50 links): 1 links"), std::string::npos)
        << summary;
    // The left-over links make a text link file that reads back whole.
    EXPECT_EQ(format::parseLinkText(format::linkFileText(result.leftOver)), result.leftOver);
}

TEST(BookmarkImport, LinksWithoutAnAddressOrOfSkippedKindsAreCounted) {
    SectionList list;
    const capture::BookmarkImport result = importText(
        bookmarkFile(
            {{"F", {"", "JavaScript:alert(1)", "data:text/plain,x", "place:x", "https://ok/"}}}),
        list);
    // The link with the empty HREF is counted on its own and not as a skipped scheme.
    EXPECT_EQ(result.noAddress, 1u);
    EXPECT_EQ(result.skippedSchemes.size(), 3u);
    ASSERT_EQ(list.sections.size(), 1u);
    // Only the one kind that was taken: no kind in the name.
    EXPECT_EQ(list.sections[0].name, "F");
}

TEST(BookmarkExport, ReadsBackAsTheSameSections) {
    SectionList list;
    // One section of each type, with the content that is hard to carry: quotes and angle brackets
    // in names, a divider, a Windows path, and '#' and '?' in a file path, which in a URL would
    // start a fragment or a query. Two flags are false, on the "Old" item and on the "Archive"
    // section, and have to survive the trip too.
    list.sections = {
        {"Tools & <stuff>",
         SectionType::Files,
         true,
         {{"Notes \"new\"", "/home/ann/My Notes.txt", true},
          model::makeDivider(),
          {"Old", "/old/a#b?c", false},
          {"Plan", "C:\\Docs\\plan.doc", true}}},
        {"Archive", SectionType::Folder, false, {{"Projects", "/home/ann/Projects", true}}},
        {"Web", SectionType::Websites, true, {{"Q", "https://a.example/?a=1&b=\"2\"", true}}},
        {"Mail", SectionType::Email, true, {{"Ann", "ann@example.org", true}}},
    };
    const std::string text = format::bookmarkFileText(list);
    // The exporter's own output must pass the test for bookmark files.
    EXPECT_TRUE(format::isBookmarkFileText(text));
    // The two halves of a link are escaped differently: the blank in the address is
    // percent-encoded, the quotes in the name become character references.
    EXPECT_NE(
        text.find("<DT><A HREF=\"file:///home/ann/My%20Notes.txt\">Notes &quot;new&quot;</A>"),
        std::string::npos);
    // The item holds the bare address; the export puts the scheme in front that the import took
    // away.
    EXPECT_NE(text.find("<DT><A HREF=\"mailto:ann@example.org\">Ann</A>"), std::string::npos);
    EXPECT_NE(text.find("<DT><H3>Tools &amp; &lt;stuff&gt;</H3>"), std::string::npos);

    // Starts empty so that whatever it holds afterwards comes from the text. The name "x" would
    // only show up if a link had lost its folder on the way.
    SectionList read;
    capture::importBookmarks(format::parseBookmarkFile(text), "x", read,
                             [](const std::string& path) { return path == "/home/ann/Projects"; });
    // A Windows path travels as a file URL and comes back as it was written.
    EXPECT_EQ(read.sections, list.sections);
}

namespace {

// The summary's count of imported links, as the user reads it.
std::string importedLine(const capture::BookmarkImport& result) {
    // The count stands on the summary's first line. Without a line break, find() gives npos and
    // the whole summary is returned.
    const std::string summary = capture::importSummary(result);
    return summary.substr(0, summary.find('\n'));
}

// Builds the expected first line from a number, to be compared with the one cut out of the
// summary.
std::string importedLine(std::size_t links) {
    return "Links imported: " + std::to_string(links);
}

// A section's items include dividers, so the size of the item list would count too many; the
// model's own count of real links is used instead.
std::size_t realLinks(const SectionList& list) {
    std::size_t links = 0;
    for (const Section& s : list.sections)
        links += model::realLinkCount(s);
    return links;
}

} // namespace

// Links that once came back as something else after export and import: each imports as
// shown, the summary counts what the sections took, and the export reads back the same.
TEST(BookmarkExport, EveryImportedLinkReadsBackAsItCame) {
    const struct {
        const char* what;
        std::string entries; // inside the top level of a bookmark file
        // What the first import must produce. A link named "-" that leads to "-" gets the name " -
        // ", which keeps it apart from a divider. References are decoded once, so "&amp;amp;" ends
        // as "&amp;". Blanks written plainly at the ends are trimmed while "&#32;" stays. A
        // "&#10;" in a link's name still ends as a blank, because the import makes such names one
        // line.
        std::vector<Section> sections;
    } cases[] = {
        {"a link to \"-\" without a name is no divider",
         "<DT><A HREF=->",
         {{"top", SectionType::Websites, true, {{" - ", "-", true}}}}},
        {"a link to \"-\" named \"-\", between a link and a divider",
         "<DT><A HREF=\"https://a.example/\">a</A><HR><DT><A HREF=\"-\">-</A>",
         {{"top",
           SectionType::Websites,
           true,
           {{"a", "https://a.example/", true}, model::makeDivider(), {" - ", "-", true}}}}},
        {"an e-mail address \"-\"",
         "<DT><A HREF=\"mailto:-\"></A>",
         {{"top", SectionType::Email, true, {{" - ", "-", true}}}}},
        {"a tab and a line break written as references stay, the file's own become blanks",
         "<DT><H3>Tab&#9;folder\tand\nline</H3><DL><p><DT><A HREF=\"https://a.example/\">"
         "a&#9;b\tc&#10;d</A></DL><p>",
         {{"Tab\tfolder and line",
           SectionType::Websites,
           true,
           {{"a\tb c d", "https://a.example/", true}}}}},
        {"a name that comes from a link with a tab",
         "<DT><A HREF=\"https://a.example/a&#9;b\"></A>",
         {{"top",
           SectionType::Websites,
           true,
           {{"https://a.example/a\tb", "https://a.example/a\tb", true}}}}},
        {"blanks at the ends written as references",
         "<DT><A HREF=\"https://a.example/\">  &#32;a b&#32; </A>",
         {{"top", SectionType::Websites, true, {{" a b ", "https://a.example/", true}}}}},
        {"names that look like markup and references",
         "<DT><H3>&lt;b&gt;F&lt;/b&gt;</H3><DL><p><DT><A "
         "HREF=\"https://a.example/?a=1&amp;copy=2\">"
         "&amp;amp; &lt;!-- x --&gt; &quot;q&quot;</A></DL><p>",
         {{"<b>F</b>",
           SectionType::Websites,
           true,
           {{"&amp; <!-- x --> \"q\"", "https://a.example/?a=1&copy=2", true}}}}},
        {"\"file://\" is the root folder",
         "<DT><A HREF=file://>",
         {{"top", SectionType::Folder, true, {{"/", "/", true}}}}},
        {"\"file://localhost\" too, but another host starting so is kept",
         "<DT><A HREF=\"file://localhost\">l</A><DT><A HREF=\"file://localhostess/x\">h</A>",
         {{"top (Folder)", SectionType::Folder, true, {{"l", "/", true}}},
          {"top (Files)", SectionType::Files, true, {{"h", "file://localhostess/x", true}}}}},
        {"a folder URL ending in two '/'",
         "<DT><A HREF=\"file:///x/\">x</A><DT><A HREF=\"file:///x//\">y</A>",
         {{"top", SectionType::Folder, true, {{"x", "/x", true}, {"y", "/x/", true}}}}},
        {"a Windows drive as a folder",
         "<DT><A HREF=\"file:///C:/\">c</A><DT><A HREF=\"file:///D:/Docs/\">d</A>",
         {{"top", SectionType::Folder, true, {{"c", "C:", true}, {"d", "D:\\Docs", true}}}}},
        {"file paths that end in a separator or are a bare drive",
         "<DT><A HREF=\"file:///a%2F\">a</A><DT><A HREF=\"file:///C:/b%5C\">b</A>"
         "<DT><A HREF=\"file:///C:\">c</A>",
         {{"top",
           SectionType::Files,
           true,
           {{"a", "/a/", true}, {"b", "C:\\b\\", true}, {"c", "C:", true}}}}},
        {"e-mail links with a subject and with the scheme twice",
         "<DT><A HREF=\"mailto:orders@acme.example?subject=Order&amp;body=Hi%20there\">o</A>"
         "<DT><A HREF=\"MAILTO:mailto:ann@example.org\">a</A>",
         {{"top",
           SectionType::Email,
           true,
           {{"o", "orders@acme.example?subject=Order&body=Hi%20there", true},
            {"a", "mailto:ann@example.org", true}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SectionList list;
        // The entries are placed directly in the top level, so links without a folder of their own
        // go to the section "top".
        const capture::BookmarkImport result = importText(
            "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n" + c.entries + "\n</DL>", list);
        EXPECT_EQ(list.sections, c.sections);
        // The list was empty before, so the links it holds now are the ones the summary should
        // report.
        EXPECT_EQ(importedLine(result), importedLine(realLinks(list)));

        const std::string exported = format::bookmarkFileText(list);
        SectionList again;
        // This time the links of "top" sit in a real folder of that name. A section called "top
        // (Folder)" holds a single type, so it must come back under the same name without a second
        // kind added.
        const capture::BookmarkImport reimport = importText(exported, again);
        // Measured against the first import, not the table, so a failure here points to the export
        // or to reading it back; the exported text is printed to tell which.
        EXPECT_EQ(again.sections, list.sections) << exported;
        EXPECT_EQ(importedLine(reimport), importedLine(realLinks(list)));
    }
}

// What the program can hold besides what an import makes: names with line breaks and outer
// blanks, e-mail addresses kept with their scheme, paths ending in a separator.
TEST(BookmarkExport, NamesAndPathsTheProgramHoldsReadBack) {
    SectionList list;
    // "&#9; written out" is plain text, so its '&' has to be escaped on export or it would come
    // back as a tab. The address that keeps its "mailto:" is at risk because the import removes
    // one scheme, and "/a//" because a folder URL loses one slash.
    list.sections = {
        {" Two\r\nlines ",
         SectionType::Files,
         true,
         {{"Line\nbreak", "/home/ann/a/", true},
          {"\tTab first", "C:\\Docs\\", true},
          {"&#9; written out", "/home/ann/&#9;", false}}},
        {"Folders", SectionType::Folder, true, {{"Root", "/", true}, {"Deep", "/a//", true}}},
        {"Mail", SectionType::Email, true, {{"x", "mailto:ann@example.org", true}}},
    };
    const std::string text = format::bookmarkFileText(list);
    // The file a browser reads: no layout character in a name, the separator of a file escaped.
    EXPECT_NE(text.find("<H3>&#32;Two&#13;&#10;lines&#32;</H3>"), std::string::npos) << text;
    EXPECT_NE(text.find("<A HREF=\"file:///home/ann/a%2F\">Line&#10;break</A>"), std::string::npos)
        << text;
    // The reader gives the line break back; the import, as every capture, makes a link's name
    // one line.
    EXPECT_EQ(format::parseBookmarkFile(text).front().title, "Line\nbreak");
    // The link name with the line break is the only permitted difference. The section name keeps
    // its "\r\n" and its outer blanks, and the leading tab of the second link stays as well.
    SectionList expected = list;
    expected.sections[0].items[0].name = "Line break";
    SectionList read;
    importText(text, read);
    EXPECT_EQ(read.sections, expected.sections) << text;
}

namespace {

// A count of 0 gives an empty string.
std::string times(std::string_view piece, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

} // namespace

// Unclosed folders, links and comments by the thousand read as a browser's page shows them: a
// folder's or link's text ends at the next entry of the structure, an unclosed comment hides
// the rest.
TEST(BookmarkFile, UnclosedTagsInBulkEndAtTheNextEntry) {
    // 17 characters times 60,000 make 1,020,000. The text ends in a blank, which the reader trims;
    // the expected title is therefore one character shorter.
    const std::string longTitle = times("Quarterly report ", 60000);
    // With 20,000 repeats, a reader that searched the rest of the text again for each missing end
    // tag would do work that grows with the square of the input. The cases also fix the results:
    // tags inside a link's text are dropped ("t <b>b</b>" gives "t b"), and "&amp" without its
    // semicolon stays as written while a final "&amp;" becomes "&".
    const struct {
        const char* what;
        std::string text;
        std::vector<std::pair<std::string, std::string>> urlsAndTitles;
        // The folder path of the last bookmark read. In the case of the unclosed headings, the
        // 20,000 folders named "F" have no list of their own and so open no level, which leaves
        // just "Last".
        std::vector<std::string> lastFolders;
    } cases[] = {
        {"links without </A>, none anywhere",
         times("<DT><A HREF=\"u\">t\n", 20000),
         std::vector<std::pair<std::string, std::string>>(20000, {"u", "t"}),
         {}},
        {"links without </A>, one at the end",
         times("<DT><A HREF=\"u\">t <b>b</b>\n", 20000) + "</A>",
         std::vector<std::pair<std::string, std::string>>(20000, {"u", "t b"}),
         {}},
        {"folders without </H3>",
         times("<DT><H3>F\n", 20000) + "<DT><H3>Last<DL><p><DT><A HREF=\"u\">t</A></DL><p>",
         {{"u", "t"}},
         {"Last"}},
        {"unclosed comments",
         "<DT><A HREF=\"a\">a</A>" + times("<!--", 20000) + "<DT><A HREF=\"b\">b</A>",
         {{"a", "a"}},
         {}},
        {"references without ';'",
         "<DT><A HREF=\"u\">" + times("&amp", 20000) + "&amp;</A>",
         {{"u", times("&amp", 20000) + "&"}},
         {}},
        {"one line of a megabyte",
         "<DT><A HREF=\"u\">" + longTitle + "</A>",
         {{"u", longTitle.substr(0, longTitle.size() - 1)}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Bookmark> read = format::parseBookmarkFile(c.text);
        std::vector<std::pair<std::string, std::string>> urlsAndTitles;
        for (const Bookmark& b : read)
            urlsAndTitles.emplace_back(b.url, b.title);
        EXPECT_EQ(urlsAndTitles, c.urlsAndTitles);
        // Calling back() on an empty vector is undefined, so a case that reads nothing is compared
        // as having no folders.
        const std::vector<std::string> lastFolders =
            read.empty() ? std::vector<std::string>() : read.back().folders;
        EXPECT_EQ(lastFolders, c.lastFolders);
    }
}

} // namespace bookmarks_test
} // namespace
