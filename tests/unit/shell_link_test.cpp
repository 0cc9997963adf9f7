/*
 * Checks how Windows shell links are read, at two levels. format::readShellLink takes bytes and
 * returns the local and relative paths as stored, while capture::shellLinkTarget takes a file
 * path, prefers the local path and otherwise resolves the relative one against the link's folder.
 * Input that cannot be read gives empty results at both levels.
 */
#include "core/capture/shortcut_files.h"
#include "core/format/shell_link.h"
#include "support/fake_services.h"
#include "support/shell_link_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {
namespace shell_link_test {

using namespace varnimo;
using fakes::makeShellLink;
using fakes::TempFolder;
namespace fs = std::filesystem;

// The paths as the link holds them; resolving the relative one is the reader of files' part.
TEST(ShellLink, PathsAsTheLinkHoldsThem) {
    const struct {
        const char* name;
        std::string bytes;
        format::ShellLinkTarget target;
    } cases[] = {
        {"local", makeShellLink("C:\\Docs\\report.txt", ""), {"C:\\Docs\\report.txt", ""}},
        {"both", makeShellLink("/srv/r.txt", "..\\other.txt"), {"/srv/r.txt", "..\\other.txt"}},
        {"relative", makeShellLink("", ".\\sub\\x.txt"), {"", ".\\sub\\x.txt"}},
        {"neither", makeShellLink("", ""), {"", ""}},
        {"no shell link", "this is not a shell link", {"", ""}},
        {"truncated", makeShellLink("C:\\Docs\\report.txt", "").substr(0, 90), {"", ""}},
        {"empty", "", {"", ""}},
    };
    // Damaged input must give two empty paths, the same as a valid link without any; a caller
    // cannot tell them apart.
    for (const auto& c : cases)
        EXPECT_EQ(format::readShellLink(c.bytes), c.target) << c.name;
}

TEST(ShellLink, TargetOfTheLinkFile) {
    TempFolder dir;
    // One level below the temporary folder, so that a target starting with "..\" resolves to a
    // place still inside it.
    const fs::path links = dir.path() / "links";
    struct Case {
        std::string name;
        std::string bytes;
        std::string target;
    } const cases[] = {
        {"local.lnk", makeShellLink("C:\\Docs\\report.txt", ""), "C:\\Docs\\report.txt"},
        {"both.lnk", makeShellLink("/srv/data/report.txt", "..\\other.txt"),
         "/srv/data/report.txt"}, // the local path wins
        {"relative.LNK", makeShellLink("", "..\\Target Dir\\t.txt"),
         (dir.path() / "Target Dir" / "t.txt").string()},
        {"here.lnk", makeShellLink("", ".\\sub\\x.txt"), (links / "sub" / "x.txt").string()},
        {"empty.lnk", makeShellLink("", ""), ""},
        {"garbage.lnk", "this is not a shell link", ""},
        {"truncated.lnk", makeShellLink("C:\\Docs\\report.txt", "").substr(0, 90), ""},
        {"zero.lnk", "", ""},
    };
    for (const auto& c : cases) {
        // The files must exist on disk, but their targets need not: none of the target files is
        // created, and the paths are still returned.
        fakes::writeTestFile(links / c.name, c.bytes);
        EXPECT_EQ(capture::shellLinkTarget((links / c.name).string()), c.target) << c.name;
    }
    EXPECT_EQ(capture::shellLinkTarget((links / "missing.lnk").string()), "");
    EXPECT_EQ(capture::shellLinkTarget(links.string()), ""); // a folder
}

TEST(ShellLink, AnsiPathsReadAsWindows1251) {
    TempFolder dir;
    const fs::path link = dir.path() / "cyr.lnk";
    // "C:\Отчёт.doc" as a Cyrillic Windows desktop writes it.
    fakes::writeTestFile(link, makeShellLink("C:\\\xCE\xF2\xF7\xB8\xF2.doc", ""));
    // The five bytes after the backslash are one Windows-1251 letter each; the result must be the
    // same name in UTF-8.
    EXPECT_EQ(capture::shellLinkTarget(link.string()), "C:\\Отчёт.doc");
}

} // namespace shell_link_test
} // namespace
