/*
 * Checks the list of recently opened datafiles, which lives in a section of Setting.ini as one key
 * per path, newest first. Paths may hold characters that have a meaning in an ini file, so they
 * are stored with markers in place of them and turned back when read for the menu. RecentDatafiles
 * keeps its list and length in the IniFile it is given, which is why the tests can make a new one
 * for each call and still see earlier changes.
 */
#include "core/format/ini_escape.h"
#include "core/storage/atomic_file.h"
#include "core/storage/recent_datafiles.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>
#include <set>

namespace {
namespace recent_datafiles_test {

using namespace varnimo;
using storage::IniFile;
using storage::RecentDatafiles;

// Three characters have markers, told apart by their last digit: 0 for the equals sign, 1 for the
// opening bracket and 2 for the closing one. The text functions handle all three.
TEST(IniEscape, MarkersInBothDirections) {
    EXPECT_EQ(format::escapeIniText("a=b [x]"), "a*/*\\*0b */*\\*1x*/*\\*2");
    // The bracket functions leave the equals sign alone, and backslashes in a path pass unchanged.
    EXPECT_EQ(format::escapeIniBrackets("C:\\Data\\a=b [x].txt"),
              "C:\\Data\\a=b */*\\*1x*/*\\*2.txt");
    EXPECT_EQ(format::unescapeIniText("a*/*\\*0b */*\\*1x*/*\\*2"), "a=b [x]");
    // In this direction too the marker ending in 0 stays as it is; only the bracket is restored.
    EXPECT_EQ(format::unescapeIniBrackets("a*/*\\*0*/*\\*1"), "a*/*\\*0[");
    const std::string odd = "/home/u/[old]=new/links.html";
    EXPECT_EQ(format::unescapeIniText(format::escapeIniText(odd)), odd);
}

namespace {
struct Fixture {
    fakes::TempFolder dir;
    // Initialised from dir, so it must be declared after it.
    std::filesystem::path ini = dir.path() / "Setting.ini";
    void write(const std::string& text) { ASSERT_FALSE(storage::writeFileAtomically(ini, text)); }
    // A file that cannot be read gives an empty string, which then fails the caller's search for
    // its text.
    std::string read() const { return storage::readWholeFile(ini).value_or(""); }
};
} // namespace

TEST(RecentDatafiles, UpdatePutsThePathFirstAndKeepsTheLength) {
    Fixture f;
    f.write("[setting]\r\nopen_list_count_items=3\r\n[list_datafiles]\r\n/a.html=+&&&+\r\n"
            "/b.html=+&&&+\r\n/c.html=+&&&+\r\n[after]\r\nx=1\r\n");
    IniFile ini(f.ini);
    RecentDatafiles recent(ini);
    recent.update("/c.html");
    // A path already in the list moves to the front without a second entry, so the three stay
    // three.
    EXPECT_EQ(ini.readSection("list_datafiles"),
              (std::vector<std::string>{"/c.html", "/a.html", "/b.html"}));
    recent.update("/d [1].html");
    // A new path in a full list pushes out the last one, /b.html. The brackets in the name are
    // stored as markers.
    EXPECT_EQ(ini.readSection("list_datafiles"),
              (std::vector<std::string>{"/d */*\\*11*/*\\*2.html", "/c.html", "/a.html"}));
    // Reads the file itself, showing that update has reached the disk and has left the section
    // after the list in place.
    EXPECT_NE(f.read().find("/d */*\\*11*/*\\*2.html=+&&&+\r\n"), std::string::npos);
    EXPECT_NE(f.read().find("[after]\r\nx=1"), std::string::npos);
}

TEST(RecentDatafiles, ZeroLengthErasesTheList) {
    Fixture f;
    f.write("[setting]\r\nopen_list_count_items=0\r\n[list_datafiles]\r\n/a.html=+&&&+\r\n");
    IniFile ini(f.ini);
    RecentDatafiles(ini).update("/b.html");
    // A length of 0 removes the whole section, including the older /a.html, and does not add the
    // new path.
    EXPECT_FALSE(ini.sectionExists("list_datafiles"));
    EXPECT_TRUE(RecentDatafiles(ini).empty());
}

TEST(RecentDatafiles, MenuShowsExistingFilesUnescapedUpToTheLength) {
    Fixture f;
    f.write("[setting]\r\nopen_list_count_items=2\r\n[list_datafiles]\r\n"
            "/gone.html=+&&&+\r\n/x*/*\\*0y.html=+&&&+\r\n/b.html=+&&&+\r\n/c.html=+&&&+\r\n");
    IniFile ini(f.ini);
    // The predicate is asked about the real path, so the set holds /x=y.html and not its stored
    // form.
    const std::set<std::string> existing{"/x=y.html", "/b.html", "/c.html"};
    auto entries = RecentDatafiles(ini).menuEntries(
        [&](const std::string& p) { return existing.count(p) != 0; });
    // A file that is gone takes up no place: with a length of 2, /gone.html is skipped, two
    // entries follow and /c.html is left out.
    EXPECT_EQ(entries, (std::vector<std::string>{"/x=y.html", "/b.html"}));
    RecentDatafiles(ini).setCount(15);
    EXPECT_EQ(RecentDatafiles(ini).count(), 15);
    RecentDatafiles(ini).setCount(40);
    EXPECT_EQ(RecentDatafiles(ini).count(), 15); // read back clamped
}

} // namespace recent_datafiles_test
} // namespace
