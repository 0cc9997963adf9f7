// LibreOffice's list of recent documents, as its settings file keeps it.

#include "core/format/office_history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace office_history_test {

using namespace varnimo;
using format::OfficeRecentDocument;
using Documents = std::vector<OfficeRecentDocument>;

namespace {

// The opening that item, place and the handwritten rows share. It stops inside the oor:path
// attribute, so whatever is appended must name the list and then close the quote and the tag.
const std::string kPickList = "<item oor:path=\"/org.openoffice.Office.Histories/Histories/"
                              "org.openoffice.Office.Histories:HistoryInfo['PickList']/";

// One ItemList entry, with url as the node's name and title as its Title property. Both go in as
// they are, so text with special characters must come already escaped, as in the entities row. The
// Filter property is extra content that must not turn up in the result.
std::string item(const std::string& url, const std::string& title) {
    return kPickList + "ItemList\"><node oor:name=\"" + url +
           "\" oor:op=\"replace\"><prop oor:name=\"Title\" oor:op=\"fuse\"><value>" + title +
           "</value></prop><prop oor:name=\"Filter\" oor:op=\"fuse\"><value>Text</value></prop>"
           "</node></item>\n";
}

// One OrderList entry. The lower n comes first, and url has to be the one given to item, since it
// is the only tie between the two lists.
std::string place(int n, const std::string& url) {
    return kPickList + "OrderList\"><node oor:name=\"" + std::to_string(n) +
           "\" oor:op=\"replace\"><prop oor:name=\"HistoryItemRef\" oor:op=\"fuse\"><value>" + url +
           "</value></prop></node></item>\n";
}

} // namespace

// If the file can't be opened, the text stays empty and the comparison fails, so a missing file
// doesn't pass unnoticed.
TEST(OfficeHistory, TheRecordedSettingsFileGivesItsDocument) {
    std::ifstream in(std::string(VARNIMO_TEST_DATA) + "/office/registrymodifications.xcu");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(format::parseOfficeRecentDocuments(text.str()),
              (Documents{{"file:///tmp/fm/w/letter.txt", "letter"}}));
}

TEST(OfficeHistory, DocumentsComeInThePickListsOrder) {
    // The found column is the complete result, so a surplus document or a wrong order fails too.
    // In the last row only b has a usable place, 0; a, placed at -1, is still listed but comes
    // after b, although its item was written first.
    const struct Case {
        const char* name;
        std::string xcu;
        Documents found;
    } cases[] = {
        {"the order list puts the newest first",
         item("file:///a.odt", "A") + item("file:///b.odt", "B") + place(1, "file:///a.odt") +
             place(0, "file:///b.odt"),
         {{"file:///b.odt", "B"}, {"file:///a.odt", "A"}}},
        {"entities are decoded",
         item("file:///a&amp;b.odt", "x &lt;y&gt;"),
         {{"file:///a&b.odt", "x <y>"}}},
        {"other settings and other lists are no documents",
         "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\">"
         "<value>false</value></prop></item>\n" +
             kPickList + "Other\"><node oor:name=\"file:///x\"></node></item>\n",
         {}},
        {"an entry cut off is left out, the ones before it kept",
         item("file:///a.odt", "A") + kPickList + "ItemList\"><node oor:name=\"file:///b",
         {{"file:///a.odt", "A"}}},
        {"an order place that is no number orders nothing",
         item("file:///a.odt", "A") + item("file:///b.odt", "B") + place(0, "file:///b.odt") +
             kPickList +
             "OrderList\"><node oor:name=\"-1\"><prop oor:name=\"HistoryItemRef\">"
             "<value>file:///a.odt</value></prop></node></item>\n",
         {{"file:///b.odt", "B"}, {"file:///a.odt", "A"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format::parseOfficeRecentDocuments(c.xcu), c.found) << c.name;
}

} // namespace office_history_test
} // namespace
