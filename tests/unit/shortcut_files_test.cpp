/*
 * Checks the reading of .url files and desktop entries, the writing of .url text, and the program
 * lookup behind Application entries. The format functions work on text alone: execProgram takes
 * the program out of an Exec value and parseDesktopEntry returns the entry as written. The capture
 * functions add the file system: desktopEntryLink turns that program into a path found among the
 * given folders and gives nothing when there is none. Tests that need files create them in a
 * temporary folder of their own.
 */
#include "core/capture/shortcut_files.h"
#include "core/format/shortcut_files.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace varnimo;
using capture::ShortcutLink;
namespace fs = std::filesystem;

namespace varnimo::format {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the namespace of the
// printed type. Without it a failed comparison would not show the two fields readably.
inline void PrintTo(const ShortcutLink& link, std::ostream* os) {
    *os << '{' << link.name << ", " << link.link << '}';
}
// Prints, for example, {Gone, program gone}; the kind is included because two entries may differ
// in nothing else.
inline void PrintTo(const DesktopEntry& entry, std::ostream* os) {
    *os << '{' << entry.name << ", "
        << (entry.kind == DesktopEntry::Kind::Link ? "link " : "program ") << entry.target << '}';
}
} // namespace varnimo::format

namespace {
namespace shortcut_files_test {

namespace {

// Binary mode keeps "\r\n" and null bytes as given. The stream is a temporary, so the file is
// closed by the end of the statement and can be read at once. The parent folder must already
// exist.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void writeProgram(const fs::path& path) {
    writeBytes(path, "#!/bin/sh\n");
    // Replaces the file's permissions with read, write and execute for the owner; without the
    // execute bit the lookup would not accept the file as a program.
    fs::permissions(path, fs::perms::owner_all);
}

} // namespace

// The name comes from the file name without its extension, and the address from the URL key.
// Neither the case of the extension nor that of the key matters, and a file without the key still
// gives its name with an empty address.
TEST(ShortcutFiles, UrlFilesGiveTheirAddressAndTheirFileName) {
    fakes::TempFolder dir;
    struct Case {
        const char* file;
        std::string bytes;
        ShortcutLink expected;
    } const cases[] = {
        {"Example.url",
         "[InternetShortcut]\r\nURL=http://example.org/\r\n",
         {"Example", "http://example.org/"}},
        {"Other keys.URL",
         "[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,2\r\n"
         "[InternetShortcut]\r\nIDList=\r\nurl=https://example.org/a?b=c\r\n",
         {"Other keys", "https://example.org/a?b=c"}},
        {"No key.url", "[InternetShortcut]\r\nIconIndex=0\r\n", {"No key", ""}},
        {"Binary.url", std::string("\0\x01\xff[", 4), {"Binary", ""}},
        // Written on Windows: the name in the address is Windows-1251.
        {"Windows.url",
         "[InternetShortcut]\r\nURL=http://example.org/\xef\xf0\xe8\r\n",
         {"Windows", "http://example.org/при"}},
    };
    for (const auto& c : cases) {
        writeBytes(dir.path() / c.file, c.bytes);
        EXPECT_EQ(capture::readUrlFile((dir.path() / c.file).string()), c.expected) << c.file;
    }
    // A missing file is treated like one without an address: the name is still returned.
    EXPECT_EQ(capture::readUrlFile((dir.path() / "Missing.url").string()),
              (ShortcutLink{"Missing", ""}));
}

// "MAILTO:" is recognised in capitals, so no second prefix is added and the spelling is kept. A
// web address passes through unchanged.
TEST(ShortcutFiles, UrlFileTextPutsMailtoBeforeABareAddressOnly) {
    EXPECT_EQ(format::urlFileText("http://example.org"),
              "[InternetShortcut]\r\nURL=http://example.org\r\n");
    EXPECT_EQ(format::urlFileText("anna@example.org"),
              "[InternetShortcut]\r\nURL=mailto:anna@example.org\r\n");
    EXPECT_EQ(format::urlFileText("MAILTO:anna@example.org"),
              "[InternetShortcut]\r\nURL=MAILTO:anna@example.org\r\n");
}

// Only the program is taken; arguments and codes such as %u are dropped. Within quotes, spaces
// belong to the word and \" stands for a quote, so the fourth row gives /opt/say "hi". An unclosed
// quote or an empty word gives no program.
TEST(ShortcutFiles, ExecProgramIsTheFirstWordUnquoted) {
    struct Case {
        const char* exec;
        std::optional<std::string> program;
    } const cases[] = {
        {"firefox %u", "firefox"},
        {"  gimp-2.10", "gimp-2.10"},
        {"\"/opt/My App/bin/app\" --new-window %U", "/opt/My App/bin/app"},
        {"\"/opt/say \\\"hi\\\"\" x", "/opt/say \"hi\""},
        {"\"/opt/never closed", std::nullopt},
        {"\"\" x", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::execProgram(c.exec), c.program) << c.exec;
}

TEST(ShortcutFiles, ProgramsAreFoundOnlyAsExecutableFilesInAbsoluteFolders) {
    fakes::TempFolder dir;
    const fs::path bin = dir.path() / "bin";
    // A folder usually has execute permission too, so this one shows that the lookup also requires
    // a regular file.
    fs::create_directories(bin / "folder-tool");
    writeProgram(bin / "tool");
    writeBytes(bin / "data", "not a program");
    // Three entries that must be passed over come before the real one: a relative folder, a
    // missing folder and the empty entry between the two colons.
    const std::string path = "relative:/nonexistent::" + bin.string();
    EXPECT_EQ(capture::findOnPath("tool", path), (bin / "tool").string());
    EXPECT_EQ(capture::findOnPath("data", path), std::nullopt);
    EXPECT_EQ(capture::findOnPath("folder-tool", path), std::nullopt);
    EXPECT_EQ(capture::findOnPath("tool", "/nonexistent"), std::nullopt);
    // A full path is checked directly and needs no search list, but the next line shows that it
    // must still be executable.
    EXPECT_EQ(capture::findOnPath((bin / "tool").string(), ""), (bin / "tool").string());
    EXPECT_EQ(capture::findOnPath((bin / "data").string(), path), std::nullopt);
    EXPECT_EQ(capture::findOnPath("", path), std::nullopt);
}

// A Link gives its address and an Application the full path of its program. Anything that leads to
// neither, including an Application whose program is not found, gives no value instead of a
// half-filled one.
TEST(ShortcutFiles, DesktopEntriesGiveTheirAddressOrTheirProgram) {
    fakes::TempFolder dir;
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    writeProgram(bin / "editor");
    const std::string path = bin.string();
    struct Case {
        const char* name;
        std::string text;
        std::optional<ShortcutLink> expected;
    } const cases[] = {
        {"link", "[Desktop Entry]\nType=Link\nName=Example site\nURL=https://example.org/a\\sb\n",
         ShortcutLink{"Example site", "https://example.org/a b"}},
        {"application", "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor %F\n",
         ShortcutLink{"Editor", (bin / "editor").string()}},
        {"no name",
         "[Desktop Entry]\nType=Application\nExec=\"" + (bin / "editor").string() + "\" --new\n",
         ShortcutLink{"org.example.Editor", (bin / "editor").string()}},
        {"program missing", "[Desktop Entry]\nType=Application\nName=Gone\nExec=gone\n",
         std::nullopt},
        {"link without address", "[Desktop Entry]\nType=Link\nName=Empty\n", std::nullopt},
        {"a folder entry", "[Desktop Entry]\nType=Directory\nName=Games\n", std::nullopt},
        {"not an entry", "[Something]\nType=Link\nURL=http://example.org\n", std::nullopt},
        {"garbage", std::string("\0\xff\n=\n[", 6), std::nullopt},
    };
    // The path argument only supplies the name when the text has none:
    // "org.example.Editor.desktop" loses just its last extension. In the link row, \s in the URL
    // is the format's escape for a space.
    for (const auto& c : cases)
        EXPECT_EQ(capture::desktopEntryLink(c.text, "/usr/share/org.example.Editor.desktop", path),
                  c.expected)
            << c.name;

    // A Link needs no program lookup, so the result does not depend on what is installed on the
    // machine running the test.
    writeBytes(dir.path() / "site.desktop", "[Desktop Entry]\nType=Link\nURL=http://example.org\n");
    EXPECT_EQ(capture::readDesktopEntry((dir.path() / "site.desktop").string()),
              (ShortcutLink{"site", "http://example.org"}));
    // Unlike readUrlFile, which still returns the name for a missing file, this gives no value at
    // all.
    EXPECT_EQ(capture::readDesktopEntry((dir.path() / "missing.desktop").string()), std::nullopt);
}

// The entry as written: the program of an Application is not looked up, so an entry whose
// program is missing still reads.
TEST(ShortcutFiles, DesktopEntryTextAsWritten) {
    using format::DesktopEntry;
    using Kind = DesktopEntry::Kind;
    // The escape \t in a name becomes a real tab. In the "Windows text" row the single byte CF is
    // not valid UTF-8, so it is read as Windows-1251 and comes out as the two bytes D0 9F.
    const struct {
        const char* name;
        std::string text;
        std::optional<DesktopEntry> expected;
    } cases[] = {
        {"link", "[Desktop Entry]\nType=Link\nName=A\\tB\nURL=https://a.org/\n",
         DesktopEntry{"A\tB", Kind::Link, "https://a.org/"}},
        {"missing program", "[Desktop Entry]\nType=Application\nName=Gone\nExec=gone --x\n",
         DesktopEntry{"Gone", Kind::Application, "gone"}},
        {"quoted program", "[Desktop Entry]\nType=Application\nExec=\"/opt/my app/e\" %F\n",
         DesktopEntry{"org.example.Editor", Kind::Application, "/opt/my app/e"}},
        {"broken quotes", "[Desktop Entry]\nType=Application\nName=E\nExec=\"/opt/e\n",
         std::nullopt},
        {"Windows text", "[Desktop Entry]\nType=Link\nName=\xCF\nURL=x\n",
         DesktopEntry{"\xD0\x9F", Kind::Link, "x"}},
        {"other type", "[Desktop Entry]\nType=Directory\nName=Games\n", std::nullopt},
    };
    // No search list is passed here, in contrast to desktopEntryLink, and the program comes back
    // just as the Exec line names it, without quotes or arguments.
    for (const auto& c : cases)
        EXPECT_EQ(format::parseDesktopEntry(c.text, "/usr/share/org.example.Editor.desktop"),
                  c.expected)
            << c.name;
}

} // namespace shortcut_files_test
} // namespace
