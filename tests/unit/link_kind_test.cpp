#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace link_kind_test {

using namespace varnimo;
using namespace varnimo::model;
using enum varnimo::model::LinkKind;
using fakes::TempFolder;
namespace fs = std::filesystem;

TEST(LinkKind, IsEmailAndIsUrl) {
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

TEST(LinkKind, ShortcutFileAndBadCharacters) {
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

TEST(LinkKind, LinkKindOfRealFilesAndFolders) {
    TempFolder dir;
    const fs::path& root = dir.path();
    fs::create_directories(root / "Music");
    fs::create_directories(root / "www.site");
    fakes::writeTestFile(root / "www.site" / "index.html");
    fakes::writeTestFile(root / "notes.txt");
    fakes::writeTestFile(root / "what?.txt");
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

TEST(LinkKind, SettingIniNumbersRoundTripAndUnknownOnesReadAsUndetermined) {
    // The numbers are what Setting.ini holds for new links and executed actions.
    const std::pair<LinkKind, int> stored[] = {
        {Undetermined, 0}, {File, 1}, {Folder, 2}, {Website, 3}, {Email, 4}};
    for (const auto& [kind, number] : stored) {
        EXPECT_EQ(kindNumber(kind), number);
        EXPECT_EQ(linkKindOfNumber(number), kind) << number;
    }
    // A digit of another program's line, a letter read as a digit, anything out of range.
    for (const int unknown : {-1, 5, 7, 9, 'a' - '0', '-' - '0', INT_MAX, INT_MIN})
        EXPECT_EQ(linkKindOfNumber(unknown), Undetermined) << unknown;
}

} // namespace link_kind_test
} // namespace
