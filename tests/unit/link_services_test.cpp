#include "core/model/link_services.h"
#include "support/fake_services.h"
#include "support/shell_link_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace varnimo;
using namespace varnimo::model;
using namespace varnimo::platform;
using fakes::FakeServices;
using fakes::makeShellLink;
using fakes::TempFolder;
using platform::ShellResult;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& bytes = "x") {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

// ---- classification -------------------------------------------------------------------------

TEST(LinkServices, IsEmailAndIsUrl) {
    struct Case {
        const char* text;
        bool email;
        bool url;
    } const cases[] = {
        {"anna@example.org", true, false},
        {"j.doe@localhost", true, false}, // the only dot stands before the at sign
        {"@example.org", false, false},
        {"anna@example.", false, false},
        {"anna@example", false, false},
        {".anna@example.org", false, false},
        {"anna.b@", false, false},
        {"", false, false},
        {"HTTPS://Example.org", false, true},
        {"see www.example.org", false, true},
        {"Ftp.Example.org", false, true},
        {"ftp://host/file", false, true},
        {"http:/broken", false, false},
        {"mailto:anna", false, false},
        {"http://user@www.example.org/", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isEmail(c.text), c.email) << c.text;
        EXPECT_EQ(isUrl(c.text), c.url) << c.text;
    }
}

TEST(LinkServices, ShortcutFileAndBadCharacters) {
    EXPECT_TRUE(isShortcutFile("/home/a/Start.LNK"));
    EXPECT_TRUE(isShortcutFile("C:\\Desktop\\Word.Lnk"));
    EXPECT_FALSE(isShortcutFile("/home/a/notes.lnk.txt"));
    EXPECT_FALSE(isShortcutFile("/home/a/links.lnk/file"));
    EXPECT_FALSE(isShortcutFile("lnk"));

    EXPECT_EQ(badFileNameChars(), "\\/:*?\"<>|");
    for (char c : badFileNameChars())
        EXPECT_TRUE(hasBadFileNameChar(std::string("name") + c + "x")) << c;
    EXPECT_FALSE(hasBadFileNameChar("plain name (1).txt"));

    std::string name = "a\\b/c:d*e?f\"g<h>i|j";
    EXPECT_TRUE(makeSafeFileName(name));
    EXPECT_EQ(name, "a_b_c_d_e_f_g_h_i_j");
    std::string safe = "Отчёт 2024.txt";
    EXPECT_FALSE(makeSafeFileName(safe));
    EXPECT_EQ(safe, "Отчёт 2024.txt");
}

TEST(LinkServices, LinkKindOfRealFilesAndFolders) {
    TempFolder dir;
    const fs::path& root = dir.path();
    fs::create_directories(root / "Music");
    fs::create_directories(root / "www.site");
    writeFile(root / "www.site" / "index.html");
    writeFile(root / "notes.txt");
    writeFile(root / "what?.txt");
    const std::string r = root.string();

    struct Case {
        std::string text;
        LinkKind kind;
    } const cases[] = {
        {r + "/Music", Folder},
        {r + "/Music/", Folder},
        {r + "/notes.txt", File},
        {r + "/what?.txt", Undetermined}, // exists, but not a name the program accepts
        {r + "/www.site", Website},       // the address test comes first
        {r + "/www.site/index.html", Website},
        {r + "/Missing.LNK", File}, // a shortcut need not exist
        {"C:\\Desktop\\Gone.lnk", File},
        {r + "/missing.txt", Undetermined},
        {r + "/a|b.lnk", Undetermined},
        {"anna@example.org", Email},
        {"/home/u@x/file.txt", Email}, // at sign and dot after the start, ends in a letter
        {"http://example.org", Website},
        {"", Undetermined},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linkKindOf(c.text), c.kind) << c.text;
}

// ---- ShortenCaption -------------------------------------------------------------------------

TEST(ShortenCaption, Examples) {
    struct Case {
        std::string text;
        std::uint16_t max;
        std::uint8_t mode;
        std::string result;
    } const cases[] = {
        {"C:\\Program Files\\Common Tools\\Viewer\\viewer.exe", 30, File,
         "C:\\Program File...\\viewer.exe"},
        {"D:\\Archive\\Photos 2005\\Holiday in the mountains", 30, Folder,
         "D...\\Holiday in the mountains"},
        {"A rather long name of a website link", 20, Website, "A rather long name o..."},
        {"D:\\Music\\Collections\\", 12, Folder, "...\\Collections"},
        // The same with '/' paths: the joint takes the path's own separator.
        {"C:/Program Files/Common Tools/Viewer/viewer.exe", 30, File,
         "C:/Program File.../viewer.exe"},
        {"D:/Archive/Photos 2005/Holiday in the mountains", 30, Folder,
         "D.../Holiday in the mountains"},
        {"D:/Music/Collections/", 12, Folder, ".../Collections"},
        {"/home/anna/Documents/Reports/2023/summary.pdf", 25, File, "/home/ann.../summary.pdf"},
        {"/home/anna/Music/", 10, Folder, ".../Music"},
        // A tail longer than the maximum is cut itself.
        {"/x/averyveryverylongfilename.txt", 10, File, "averyveryv..."},
        {"C:readme_first_of_all.txt", 16, File, "readme_first_of_..."},
        {"C:readme_first.txt", 16, File, "...\\readme_first.txt"},
        // No separator: the folder rule falls back to the plain cut.
        {"SomeLongFolderName", 5, Folder, "SomeL..."},
        {"An e-mail caption@example.org", 6, Email, "An e-m..."},
        {"undetermined text", 0, Undetermined, "..."},
        // Lengths count characters, and a cut never splits one.
        {"Документы и отчёты", 4, Website, "Доку..."},
        {"/дом/Документы/отчёт.txt", 18, File, "/дом.../отчёт.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortenCaption(c.text, c.max, c.mode), c.result)
            << c.text << " max " << c.max << " mode " << int(c.mode);
}

TEST(ShortenCaption, TextWithinMaximumIsKeptInEveryMode) {
    const std::string texts[] = {"C:\\a\\b.txt", "/home/anna/", "Привет", ""};
    for (const auto& text : texts)
        for (std::uint8_t mode = 0; mode <= 4; ++mode) {
            EXPECT_EQ(shortenCaption(text, static_cast<std::uint16_t>(text.size()), mode), text);
            EXPECT_EQ(shortenCaption(text, 200, mode), text);
        }
    EXPECT_EQ(shortenCaption("Привет", 6, Website), "Привет"); // 6 characters, 12 bytes
}

// ---- text functions -------------------------------------------------------------------------

TEST(LinkServices, ReplaceAllRepeatsFromTheStart) {
    struct Case {
        std::string text, find, replacement, result;
    } const cases[] = {
        {"aaa", "a", "b", "bbb"},
        {"aabb", "ab", "", ""}, // removing one occurrence makes the next
        {"abcc", "bc", "b", "ab"},
        {"ABC", "b", "x", "ABC"}, // case-sensitive
        {"text", "", "y", "text"},
        {"", "a", "b", ""},
        // A replacement holding the searched text gets one pass instead of never ending.
        {"a.b.c", ".", "..", "a..b..c"},
        {"xax", "a", "bab", "xbabx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replaceAll(c.text, c.find, c.replacement), c.result)
            << c.text << " / " << c.find << " / " << c.replacement;
}

TEST(LinkServices, DeleteAndReplaceCharsStopAtTheFirstAbsentCharacter) {
    struct Case {
        std::string text, set, result;
    } const deletes[] = {
        {"a b c", "\n\r ", "a b c"}, // no line feed: nothing else is looked at
        {"a\nb\r c", "\n\r ", "abc"},
        {"a\nb c", "\n\r ", "ab c"}, // stops at the missing carriage return
        {"keep", "", "keep"},
        {"ёжик ёлка", "ё", "жик лка"}, // a set character may be a UTF-8 letter
    };
    for (const auto& c : deletes)
        EXPECT_EQ(deleteChars(c.text, c.set), c.result) << c.text;

    EXPECT_EQ(replaceChars("a,b;c", ",;", " "), "a b c");
    EXPECT_EQ(replaceChars("a;b", ",;", " "), "a;b");
    EXPECT_EQ(replaceChars("a\\b/c", "\\/", "_"), "a_b_c");
    // The guard: one pass for a character the replacement holds, then done.
    EXPECT_EQ(replaceChars("a.b", ".", ".."), "a..b");
    EXPECT_EQ(replaceChars("a.b,c", ".,", ".."), "a..b,c");
}

TEST(LinkServices, RemoveWordsIgnoresCase) {
    struct Case {
        std::string text, list, separator, result;
    } const cases[] = {
        {"Hello WORLD and world", "world", ";", "Hello  and "},
        {"xAyBz", "a;b", ";", "xyz"},
        {"Мой РАЗДЕЛ", "раздел", ";", "Мой "},
        {"a b", " b;x", ";", "a"}, // pieces are not trimmed
        {"abc", ";;b", ";", "ac"}, // empty pieces remove nothing
        {"one two three", "one||three", "||", " two "},
        {"[mark]name[MARK]", "[mark]", "", "name"},
        {"aabb", "ab", ";", ""}, // every occurrence, including ones a removal creates
    };
    for (const auto& c : cases)
        EXPECT_EQ(removeWords(c.text, c.list, c.separator), c.result) << c.text;
}

TEST(LinkServices, PercentDecode) {
    using namespace std::string_literals;
    struct Case {
        std::string text, result;
    } const cases[] = {
        {"a%20b", "a b"},
        {"a+b", "a b"},
        {"%4a%4A", "JJ"},
        {"%D0%B4%d0%b0", "да"},
        {"x%GZy", "x\0y"s}, // not hexadecimal: one character of code 0
        {"%%41", "\0"s
                 "1"},
        // Fewer than two characters after "%": the rest is kept as written.
        {"100%", "100%"},
        {"a%4", "a%4"},
        {"%", "%"},
        {"%+", "%+"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentDecode(c.text), c.result) << c.text;
}

TEST(LinkServices, CompanionFolderName) {
    struct Case {
        std::string path, result;
    } const cases[] = {
        {"datafile.html", "datafile.files"},
        {"/home/anna/links/my.data.html", "my.data.files"},
        {"C:\\Links\\datafile.htm", "datafile.files"},
        {"/home/anna/a.html.html", "a.files"}, // the extension's first occurrence
        {"/home/anna/noext", "files"},
        {"/home/anna/dir.d/noext", "files"},
        {"/home/anna/name.", "name.files"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(companionFolderName(c.path), c.result) << c.path;
}

TEST(LinkServices, FirstNonEmptyEqualTextsAndHandles) {
    const std::vector<std::string> list = {"", "", "x", "", "y"};
    EXPECT_EQ(firstNonEmpty(list, 0), 2);
    EXPECT_EQ(firstNonEmpty(list, 2), 2);
    EXPECT_EQ(firstNonEmpty(list, 3), 4);
    EXPECT_EQ(firstNonEmpty(list, 5), -1);
    EXPECT_EQ(firstNonEmpty(list, 50), -1);
    EXPECT_EQ(firstNonEmpty(list, -3), 2); // a start before the list counts from its start
    EXPECT_EQ(firstNonEmpty({"", ""}, 0), -1);
    EXPECT_EQ(firstNonEmpty({}, 0), -1);

    EXPECT_TRUE(equalTexts("Name", "Name"));
    EXPECT_FALSE(equalTexts("Name", "name"));
    EXPECT_FALSE(equalTexts("Name", "Name "));
    EXPECT_FALSE(equalTexts(std::string("a\0b", 3), std::string("a\0c", 3)));

    EXPECT_FALSE(isValidHandle(0));
    EXPECT_FALSE(isValidHandle(31));
    EXPECT_TRUE(isValidHandle(32));
    EXPECT_TRUE(isValidHandle(UINT64_MAX));
}

TEST(LinkServices, ExtractCommandExe) {
    TempFolder dir;
    const std::string plain = (dir.path() / "browser").string();
    const std::string blanks = (dir.path() / "My Browser" / "run browser").string();
    writeFile(plain);
    writeFile(blanks);

    struct Case {
        std::string command, result;
    } const cases[] = {
        {plain, plain},
        {blanks, blanks}, // the whole command names a file
        {"", ""},
        {"\"" + blanks + "\" %1", blanks},
        {"\"  " + plain + " \" -x", plain},              // trimmed
        {"\"/no/such/program\" %1", "/no/such/program"}, // a quoted name is taken as written
        {"'" + blanks + "' --new", blanks},
        {"\"" + plain + " --x", ""}, // the quote is never closed
        {plain + " --new-window %u", plain},
        {blanks + " %u", blanks},      // cut after the last blank
        {blanks + " --a --b", blanks}, // found by the growing prefix
        {"/no/such/program --x", ""},
        {"C:\\Program Files\\Browser\\browser.exe -url %1", ""},
        {dir.path().string() + " x", ""}, // a folder is no program
    };
    for (const auto& c : cases)
        EXPECT_EQ(extractCommandExe(c.command), c.result) << c.command;
}

// ---- running targets ------------------------------------------------------------------------

TEST(LinkServices, RunFileHandsExistingFilesToTheShell) {
    struct Case {
        ShellResult shell;
        bool result;
        std::vector<std::string> errors;
    } const cases[] = {
        {ShellResult::Started, true, {}},
        {ShellResult::Refused, false, {}},
        {ShellResult::Error, false, {"Program can not execute this action."}},
    };
    for (const auto& c : cases) {
        FakeServices fake;
        const std::string file = (fake.folder.path() / "report one.pdf").string();
        writeFile(file);
        fake.shell.result = c.shell;
        EXPECT_EQ(runFile(fake.services, file, true), c.result);
        ASSERT_EQ(fake.shell.calls.size(), 1u);
        EXPECT_EQ(fake.shell.calls[0].what, "openPath");
        EXPECT_EQ(fake.shell.calls[0].target, file);
        EXPECT_EQ(fake.dialogs.errors(), c.errors);
    }
}

TEST(LinkServices, RunFileOfAMissingFileReportsOnlyWhenAsked) {
    FakeServices fake;
    const std::string missing = (fake.folder.path() / "gone.txt").string();
    EXPECT_FALSE(runFile(fake.services, missing, false));
    EXPECT_TRUE(fake.dialogs.shown.empty());
    EXPECT_FALSE(runFile(fake.services, missing, true));
    EXPECT_FALSE(runFile(fake.services, fake.folder.path().string(), true)); // a folder
    EXPECT_EQ(fake.dialogs.errors(),
              (std::vector<std::string>{"File not exists.", "File not exists."}));
    EXPECT_TRUE(fake.shell.calls.empty());
}

TEST(LinkServices, OpenFolder) {
    struct Case {
        ShellResult shell;
        bool result;
        std::vector<std::string> errors;
    } const cases[] = {
        {ShellResult::Started, true, {}},
        {ShellResult::Refused, true, {}}, // whatever the handler says
        {ShellResult::Error, false, {"Program can not execute this action."}},
    };
    for (const auto& c : cases) {
        FakeServices fake;
        fake.shell.result = c.shell;
        const std::string folder = fake.folder.path().string();
        EXPECT_EQ(openFolder(fake.services, folder), c.result);
        ASSERT_EQ(fake.shell.calls.size(), 1u);
        EXPECT_EQ(fake.shell.calls[0].what, "openPath");
        EXPECT_EQ(fake.shell.calls[0].target, folder);
        EXPECT_EQ(fake.dialogs.errors(), c.errors);
    }

    FakeServices fake;
    writeFile(fake.folder.path() / "file.txt");
    EXPECT_FALSE(openFolder(fake.services, (fake.folder.path() / "absent").string()));
    EXPECT_FALSE(openFolder(fake.services, (fake.folder.path() / "file.txt").string()));
    EXPECT_EQ(fake.dialogs.errors(),
              (std::vector<std::string>{"Directory not exists.", "Directory not exists."}));
    EXPECT_TRUE(fake.shell.calls.empty());
}

TEST(LinkServices, GetDefaultBrowser) {
    TempFolder dir;
    const std::string firefox = (dir.path() / "firefox").string();
    writeFile(firefox);
    struct Case {
        std::string command;
        std::uint8_t kind;
        std::string path;
    } const cases[] = {
        {"", 0, ""},
        {"\"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE\" -nohome", 1,
         "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE"},
        {firefox + " %u", 2, firefox},
        {"/no/such/browser %u", 2, ""},
    };
    for (const auto& c : cases) {
        fakes::RecordingShell shell;
        shell.browserCommand = c.command;
        const DefaultBrowser info = getDefaultBrowser(shell);
        EXPECT_EQ(info.kind, c.kind) << c.command;
        EXPECT_EQ(info.path, c.path) << c.command;
    }
}

TEST(LinkServices, OpenWebsiteGoesToTheBrowserOrTheDefaultHandler) {
    TempFolder dir;
    const std::string browser = (dir.path() / "browser").string();
    writeFile(browser);
    const std::string ie = "\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" %1";

    struct Case {
        std::string browserCommand;
        std::string address;
        std::string what;
        std::string target;
        std::vector<std::string> args;
    } const cases[] = {
        {"\"" + browser + "\" %u",
         "www.example.org",
         "startProgram",
         browser,
         {"http://www.example.org"}},
        {ie, "www.example.org", "openUrl", "http://www.example.org", {}},
        // No browser known, or none found on disk: the desktop's handler gets the address.
        {"", "www.example.org", "openUrl", "http://www.example.org", {}},
        {"/no/such/browser %u",
         "https://example.org/a?b=1",
         "openUrl",
         "https://example.org/a?b=1",
         {}},
        {"", "ftp://ftp.example.org/pub", "openUrl", "ftp://ftp.example.org/pub", {}},
        {"", "localhost:8080/app", "openUrl", "http://localhost:8080/app", {}},
        {"",
         "/home/anna/www.site/gone.html",
         "openUrl",
         "file:///home/anna/www.site/gone.html",
         {}},
    };
    for (const auto& c : cases) {
        FakeServices fake;
        fake.shell.browserCommand = c.browserCommand;
        openWebsite(fake.services, c.address);
        ASSERT_EQ(fake.shell.calls.size(), 1u) << c.address;
        EXPECT_EQ(fake.shell.calls[0].what, c.what) << c.address;
        EXPECT_EQ(fake.shell.calls[0].target, c.target) << c.address;
        EXPECT_EQ(fake.shell.calls[0].args, c.args) << c.address;
        EXPECT_TRUE(fake.dialogs.shown.empty());
    }
}

TEST(LinkServices, OpenWebsiteOfALocalFileRunsIt) {
    FakeServices fake;
    const std::string page = (fake.folder.path() / "www.site" / "index.html").string();
    writeFile(page);
    fake.shell.browserCommand = "/usr/bin/firefox %u";
    openWebsite(fake.services, page);
    ASSERT_EQ(fake.shell.calls.size(), 1u);
    EXPECT_EQ(fake.shell.calls[0].what, "openPath");
    EXPECT_EQ(fake.shell.calls[0].target, page);
}

TEST(LinkServices, WebAndMailFailuresReportOnlyABrokenDesktop) {
    TempFolder dir;
    const std::string browser = (dir.path() / "browser").string();
    writeFile(browser);
    for (const ShellResult result : {ShellResult::Refused, ShellResult::Error}) {
        const std::vector<std::string> expected =
            result == ShellResult::Error
                ? std::vector<std::string>{"Program can not execute this action."}
                : std::vector<std::string>{};
        for (const std::string& command : {std::string(), browser + " %u"}) {
            FakeServices fake;
            fake.shell.result = result;
            fake.shell.browserCommand = command;
            openWebsite(fake.services, "http://example.org");
            EXPECT_EQ(fake.dialogs.errors(), expected) << command;
        }

        FakeServices fake;
        fake.shell.result = result;
        sendMailTo(fake.services, "anna@example.org");
        ASSERT_EQ(fake.shell.calls.size(), 1u);
        EXPECT_EQ(fake.shell.calls[0].what, "openUrl");
        EXPECT_EQ(fake.shell.calls[0].target, "mailto:anna@example.org");
        EXPECT_EQ(fake.dialogs.errors(), expected);

        FakeServices direct;
        direct.shell.result = result;
        EXPECT_FALSE(openInBrowser(direct.services, "http://example.org", browser));
        EXPECT_FALSE(navigateWithHlink(direct.services, "www.example.org"));
        EXPECT_EQ(direct.dialogs.errors().size(), 2 * expected.size());
    }
}

TEST(LinkServices, OpenInBrowserWithoutABrowserDoesNothing) {
    FakeServices fake;
    EXPECT_FALSE(openInBrowser(fake.services, "http://example.org", ""));
    EXPECT_TRUE(fake.shell.calls.empty());
    EXPECT_TRUE(fake.dialogs.shown.empty());

    EXPECT_TRUE(openInBrowser(fake.services, "http://example.org", "/opt/browser"));
    ASSERT_EQ(fake.shell.calls.size(), 1u);
    EXPECT_EQ(fake.shell.calls[0].what, "startProgram");
    EXPECT_EQ(fake.shell.calls[0].target, "/opt/browser");
    EXPECT_EQ(fake.shell.calls[0].args, std::vector<std::string>{"http://example.org"});
}

// ---- shortcut files -------------------------------------------------------------------------

TEST(LinkServices, ShortcutTargetReadsShellLinks) {
    TempFolder dir;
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
        writeFile(links / c.name, c.bytes);
        EXPECT_EQ(shortcutTarget((links / c.name).string()), c.target) << c.name;
    }
    EXPECT_EQ(shortcutTarget((links / "missing.lnk").string()), "");
    EXPECT_EQ(shortcutTarget(links.string()), ""); // a folder
}

TEST(LinkServices, ShortcutTargetDecodesAnsiPathsAsWindows1251) {
    TempFolder dir;
    const fs::path link = dir.path() / "cyr.lnk";
    // "C:\Отчёт.doc" as a Cyrillic Windows desktop writes it.
    writeFile(link, makeShellLink("C:\\\xCE\xF2\xF7\xB8\xF2.doc", ""));
    EXPECT_EQ(shortcutTarget(link.string()), "C:\\Отчёт.doc");
}

// ---- desktop helpers ------------------------------------------------------------------------

TEST(LinkServices, ListDriveRootsStartsWithTheRootFolder) {
    const auto roots = listDriveRoots();
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.front(), "/");
    for (std::size_t i = 0; i < roots.size(); ++i) {
        EXPECT_TRUE(fs::is_directory(roots[i])) << roots[i];
        for (std::size_t j = i + 1; j < roots.size(); ++j)
            EXPECT_NE(roots[i], roots[j]);
    }
}
