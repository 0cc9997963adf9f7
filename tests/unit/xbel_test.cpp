/*
 * Feeds XBEL text to parseXbelBookmarks and compares the whole list it returns, in document order.
 * Each expected entry holds the address, the modified time and the visited time, with an empty
 * string for a time that is absent. The first test reads a realistic document, the second goes
 * through single tags at the edges of the syntax.
 */
#include "core/format/xbel.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
namespace xbel_test {

using namespace varnimo;
using format::XbelBookmark;

namespace {

using Bookmarks = std::vector<XbelBookmark>;

} // namespace

// The nested application tag has an href too but must not count, as its name only starts with
// "bookmark". A bookmark without an href is dropped. The entity &amp; is decoded, while %20 stays
// as written, and times remain plain text.
TEST(Xbel, BookmarksWithTheirAddressAndTimes) {
    const std::string xbel =
        "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n"
        "  <bookmark href=\"file:///a%201.odt\" added=\"1\" modified=\"2026-12-01\" "
        "visited=\"2026-12-02\">\n"
        "    <info><metadata><bookmark:applications><bookmark:application name=\"soffice\" "
        "href=\"file:///not-a-bookmark\" modified=\"2027\"/></bookmark:applications></metadata>"
        "</info>\n"
        "  </bookmark>\n"
        "  <bookmark\thref='file:///x/a&amp;b.txt' modified='2026-12-14'/>\n"
        "  <bookmark modified=\"2026\"/>\n"
        "  <bookmark href=\"https://example.org/\"/>\n"
        "</xbel>\n";
    EXPECT_EQ(format::parseXbelBookmarks(xbel),
              (Bookmarks{{"file:///a%201.odt", "2026-12-01", "2026-12-02"},
                         {"file:///x/a&b.txt", "2026-12-14", ""},
                         {"https://example.org/", "", ""}}));
}

// A tag counts only once its '>' is reached, so a complete href isn't enough. A '<' inside an open
// tag voids that tag alone, and reading goes on from there, which is why "/b" is found after the
// broken "/a". Names must match in full and in case, so neither xhref nor HREF supplies an
// address.
TEST(Xbel, TagsAndAttributesAsXmlWritesThem) {
    const struct {
        const char* name;
        std::string xbel;
        Bookmarks found;
    } cases[] = {
        {"blanks around =", "<bookmark href \t= \t\"/a\">", {{"/a", "", ""}}},
        {"line break before the name",
         "<bookmark\nhref=\"/a\"\r\nvisited=\"9\">",
         {{"/a", "", "9"}}},
        {"names match as written", "<bookmark HREF=\"/a\">", {}},
        {"a name inside another is no name",
         "<bookmark xhref=\"/a\" href=\"/b\">",
         {{"/b", "", ""}}},
        {"a value needs quotes", "<bookmark href=/a>", {}},
        {"an unclosed value is none", "<bookmark href=\"/a>", {}},
        {"no '>' at all", "<bookmark href=\"/a\"", {}},
        {"a tag inside the tag", "<bookmark href=\"/a\" <info>", {}},
        {"the next one after it still counts",
         "<bookmark href=\"/a\" <info><bookmark href=\"/b\">",
         {{"/b", "", ""}}},
        {"<bookmarks> is another tag", "<bookmarks href=\"/a\">", {}},
        {"the name ends the text", "<bookmark", {}},
    };
    // The case name is printed on failure, since the loop reports the same line for every row.
    for (const auto& c : cases)
        EXPECT_EQ(format::parseXbelBookmarks(c.xbel), c.found) << c.name;
}

} // namespace xbel_test
} // namespace
