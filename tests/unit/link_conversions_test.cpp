/*
 * Checks which conversions are offered for a selection of links and what they do to those links.
 * conversionEntries builds the menu from the links, the selected positions and the mark rule;
 * applyConversion changes the list in place and returns positions. The outcome depends on files on
 * disk, so the Files helper first writes a document and three kinds of shortcut file into a
 * temporary folder.
 */
#include "core/capture/link_conversions.h"
#include "support/fake_services.h"
#include "support/shell_link_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace varnimo;
using capture::Conversion;
using capture::ConversionEntry;
using capture::ConversionMenu;
using model::LinkItem;
using model::MarkInsert;
namespace fs = std::filesystem;

namespace varnimo::capture {
// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of
// ConversionEntry. A failed comparison then prints the number and caption instead of raw bytes.
inline void PrintTo(const ConversionEntry& e, std::ostream* os) {
    *os << static_cast<int>(e.conversion) << ':' << e.caption;
}
} // namespace varnimo::capture

namespace {
namespace link_conversions_test {

namespace {

void writeBytes(const fs::path& path, const std::string& bytes) {
    // Binary mode keeps the \r\n pairs as given. The unnamed stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder with a document, an Internet shortcut, a shell link and a desktop entry.
struct Files {
    // Must stay ahead of the paths: members are initialised in order of declaration, and the paths
    // are built from this folder.
    fakes::TempFolder dir;
    std::string doc = (dir.path() / "plan.odt").string();
    std::string url = (dir.path() / "Example.URL").string();
    std::string lnk = (dir.path() / "Report.lnk").string();
    std::string desktop = (dir.path() / "site.desktop").string();
    capture::MarkRule mark{"*", MarkInsert::Frontal};
    Files() {
        writeBytes(doc, "document");
        writeBytes(url, "[InternetShortcut]\r\nURL=http://example.org/\r\n");
        writeBytes(lnk, fakes::makeShellLink((dir.path() / "report.txt").string(), ""));
        writeBytes(desktop, "[Desktop Entry]\nType=Link\nName=Site\nURL=http://example.net\n");
    }
};

ConversionEntry entry(Conversion c, const char* caption) {
    return {c, caption};
}

} // namespace

TEST(LinkConversions, EntriesFollowTheSelectedLinksInThreeGroups) {
    Files f;
    const auto onlyName = entry(Conversion::OnlyFileName, "Only file name");
    const auto fullPath = entry(Conversion::FullFilePath, "Full file path");
    const auto url = entry(Conversion::UrlFileToUrl, "*.url file to URL string");
    const auto lnk = entry(Conversion::LnkFileToSource, "*.lnk file to source file");
    const auto desktop = entry(Conversion::DesktopFileToLink, "*.desktop file to link or program");
    const auto saveWeb = entry(Conversion::SaveAsUrlFile, "Save as *.url file");
    const auto saveMail = entry(Conversion::SaveAsUrlFile, "Save as *.url file(e-mail)");
    // A null element stands for a bar. One comes before each group that has entries, the first
    // included, so a single entry gives a menu of two elements.
    const std::nullopt_t bar = std::nullopt;
    struct Case {
        const char* name;
        std::vector<LinkItem> items;
        ConversionMenu expected;
    } const cases[] = {
        {"a bare name", {{"plan.odt", f.doc, true}}, {bar, fullPath}},
        {"a marked bare name", {{"*plan.odt", f.doc, true}}, {bar, fullPath}},
        {"a name with a path", {{f.doc, f.doc, true}}, {bar, onlyName}},
        {"an old Windows path", {{"C:\\x\\a.doc", f.doc, true}}, {bar, onlyName}},
        {"a text file and an Internet shortcut",
         {{"plan", f.doc, true}, {"Example", f.url, true}},
         {bar, fullPath, bar, url}},
        {"every kind",
         {{f.lnk, f.lnk, true},
          {"site", f.desktop, true},
          {"Web", "http://example.org", true},
          {"Mail", "anna@example.org", true}},
         {bar, onlyName, fullPath, bar, lnk, desktop, bar, saveWeb, saveMail}},
        {"a missing file", {{"gone.doc", "/nonexistent/gone.doc", true}}, {}},
        {"a divider", {model::makeDivider()}, {}},
    };
    for (const auto& c : cases) {
        // Selects each position of the case. The same items with an empty selection must then give
        // an empty menu.
        std::vector<std::size_t> all;
        for (std::size_t i = 0; i < c.items.size(); ++i)
            all.push_back(i);
        EXPECT_EQ(capture::conversionEntries(c.items, all, f.mark), c.expected) << c.name;
        EXPECT_TRUE(capture::conversionEntries(c.items, {}, f.mark).empty()) << c.name;
    }
    // Only the selected items count, and positions past the end are ignored.
    const std::vector<LinkItem> two = {{"plan", f.doc, true}, {"Web", "http://example.org", true}};
    EXPECT_EQ(capture::conversionEntries(two, {1, 7}, f.mark), (ConversionMenu{bar, saveWeb}));
}

TEST(LinkConversions, NamesSwitchBetweenFileNameAndFullPathAndKeepTheirMark) {
    Files f;
    std::vector<LinkItem> items = {{"*C:\\x\\a.doc", f.doc, true}, {"Gone", "/nonexistent", true}};
    // The result is empty although item 0 gets a new name. That name comes from the link, not from
    // the old text: "C:\x\a.doc" turns into "plan.odt", and the "*" in front stays.
    EXPECT_TRUE(capture::applyConversion(Conversion::OnlyFileName, items, {0, 1}, f.mark).empty());
    EXPECT_EQ(items[0].name, "*plan.odt");
    EXPECT_EQ(items[1].name, "Gone"); // no file: untouched
    EXPECT_EQ(capture::conversionEntries(items, {0}, f.mark),
              (ConversionMenu{std::nullopt, entry(Conversion::FullFilePath, "Full file path")}));
    capture::applyConversion(Conversion::FullFilePath, items, {0}, f.mark);
    EXPECT_EQ(items[0].name, "*" + f.doc);
    EXPECT_EQ(items[0].link, f.doc);
}

TEST(LinkConversions, ShortcutFilesBecomeWhatTheyStandFor) {
    Files f;
    std::vector<LinkItem> items = {{"plan", f.doc, true},
                                   {"*Example", f.url, true},
                                   {"Report", f.lnk, true},
                                   {"site", f.desktop, true}};
    // The same selection serves three conversions in turn, on one list that keeps the earlier
    // changes. A link already converted is passed over by the next conversion.
    const std::vector<std::size_t> all = {0, 1, 2, 3};
    // Each conversion changes only the links of its own kind.
    EXPECT_EQ(capture::applyConversion(Conversion::UrlFileToUrl, items, all, f.mark),
              std::vector<std::size_t>{1});
    EXPECT_EQ(items[0], (LinkItem{"plan", f.doc, true}));
    EXPECT_EQ(items[1], (LinkItem{"*Example", "http://example.org/", true}));
    EXPECT_EQ(capture::applyConversion(Conversion::LnkFileToSource, items, all, f.mark),
              std::vector<std::size_t>{2});
    const std::string target = (f.dir.path() / "report.txt").string();
    // Name and link both become the path of the target, and "Report" is dropped. Files does not
    // create report.txt, so the target need not exist.
    EXPECT_EQ(items[2], (LinkItem{target, target, true}));
    EXPECT_EQ(capture::applyConversion(Conversion::DesktopFileToLink, items, all, f.mark),
              std::vector<std::size_t>{3});
    // The name comes from the Name= line, "Site", not from the item's earlier "site".
    EXPECT_EQ(items[3], (LinkItem{"Site", "http://example.net", true}));
    // Saving as Internet shortcuts is no change of the links.
    EXPECT_TRUE(capture::applyConversion(Conversion::SaveAsUrlFile, items, all, f.mark).empty());
}

} // namespace link_conversions_test
} // namespace
