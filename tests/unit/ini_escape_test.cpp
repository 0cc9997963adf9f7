/*
 * Checks that captions and paths with line breaks, stray bytes, outer blanks or marker text come
 * back unchanged from the ini file. The first tests run the escape functions alone, then through
 * an in-memory IniFile. The fixture tests save new links, executed actions and recent datafiles to
 * a real file and load them through a fresh IniFile, so the result comes from disk and not from
 * memory. A link that needed escaping carries a mark in its value, and the last test holds the
 * loaders to reading unmarked lines literally.
 */
#include "core/format/ini_escape.h"
#include "core/launcher/executed_actions.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/new_links.h"
#include "core/storage/atomic_file.h"
#include "core/storage/ini_file.h"
#include "core/storage/recent_datafiles.h"
#include "core/text/text_encoding.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>
#include <random>

namespace {
namespace ini_escape_test {

using namespace varnimo;
using launcher::LaunchMenu;
using launcher::LaunchMenuItem;
using storage::IniFile;

namespace {

// Names a Linux file system allows and the plain markers cannot carry, with ordinary ones.
const std::vector<std::string> kHostileTexts{
    "new\nline.txt",
    "caf\xE9.txt",
    "cr\rlf\r\n",
    "tab\there",
    " blank in front",
    "blank behind ",
    ";comment-like",
    "[section]=key",
    "reads */*\\*0 as a marker",
    "holds +&&&+ the separator",
    "back\\x41slash \\\\ and \\",
    "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xFF\xFE mixed",
    std::string("nul\0byte", 8),
};

// The prefix moves a leading blank, ";" or "[" of the name away from the start of the path, so
// those cases test the caption side only. Trailing blanks and breaks still end the path.
std::string pathOf(const std::string& name) {
    return "/home/u/" + name;
}

// GoogleTest builds a new fixture for each test, so the tests never see each other's Setting.ini.
class HostileTexts : public ::testing::Test {
protected:
    std::filesystem::path file() const { return m_dir.path() / "Setting.ini"; }
    // The "<missing>" fallback makes an absent file show up in a failed comparison instead of
    // passing for an empty one.
    std::string fileBytes() const { return storage::readWholeFile(file()).value_or("<missing>"); }
    void putFile(std::string_view bytes) const {
        // The write yields something false on success. A failed ASSERT leaves only this helper,
        // and the calling test goes on.
        ASSERT_FALSE(storage::writeFileAtomically(file(), bytes));
    }

    fakes::TempFolder m_dir;
};

} // namespace

TEST(IniEscape, ByteEscapeTable) {
    struct Case {
        std::string text;
        bool needs;
        std::string escaped;
    };
    // The two functions answer different questions. "[1]=" needs no byte escape, yet
    // escapeIniBytes still encodes it when called. A valid UTF-8 letter stays as it is, while a
    // lone E9 becomes \xE9. Only the outer blanks of " a b " are encoded, and a backslash is
    // doubled so that a literal \x41 does not decode to "A".
    const std::vector<Case> cases{
        {"/home/u/plain [1]=x.txt", false, "/home/u/plain \\x5B1\\x5D\\x3Dx.txt"},
        {"new\nline", true, "new\\x0Aline"},
        {"caf\xE9", true, "caf\\xE9"},
        {"\xC3\xA9t\xC3\xA9\r", true, "\xC3\xA9t\xC3\xA9\\x0D"},
        {" a b ", true, "\\x20a b\\x20"},
        {";x&y", true, "\\x3Bx\\x26y"},
        {"C:\\x41", false, "C:\\\\x41"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format::needsByteEscape(c.text), c.needs);
        EXPECT_EQ(format::escapeIniBytes(c.text), c.escaped);
        // Decoding starts from the expected text, so a wrong encoder cannot hide a wrong decoder.
        EXPECT_EQ(format::unescapeIniBytes(c.escaped), c.text);
    }
}

// Any bytes go through a key and a value of the file and come back the same, and the file
// stays one that reads as UTF-8 (one stray byte would make all of it read as Windows-1251).
TEST(IniEscape, AnyBytesRoundTripThroughTheFile) {
    // A fixed seed gives the same 2000 texts on each run, so a failure can be repeated.
    std::mt19937 random(26);
    const std::string_view alphabet = "ab \t\r\n\\x0=[];&+*/\xE9\xD0\xBF\x80\xFF";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // Lengths run from 0 to 11, so the empty text is covered too. About one character in four
        // is an arbitrary byte, which is how a NUL gets in. The others come from characters that
        // mean something to the ini format or to UTF-8.
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i)
            text += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                      : alphabet[random() % alphabet.size()];
        const std::string escaped = format::escapeIniBytes(text);
        ASSERT_TRUE(text::isValidUtf8(escaped)) << escaped;
        IniFile ini = IniFile::fromBytes("");
        // The "k" keeps the key from being empty, which writeString refuses. The value gets no
        // such prefix, so it also tests text that starts with a blank, ";" or "[".
        const std::string key = "k" + escaped;
        ASSERT_TRUE(ini.writeString("s", key, escaped)) << ini.lastError();
        const IniFile reread = IniFile::fromBytes(ini.toBytes());
        const auto values = reread.readSectionValues("s");
        // A single pair proves that no line break got through to split the line. It must hold
        // before values[0] is used.
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(format::unescapeIniBytes(values[0].first.substr(1)), text);
        EXPECT_EQ(format::unescapeIniBytes(values[0].second), text);
    }
}

TEST_F(HostileTexts, EveryNewLinkSurvivesARestartAndNoneCostsTheOnesAfterIt) {
    LaunchMenu menu;
    launcher::addNewLink(menu, "first", "/home/u/first.txt", 50);
    for (const std::string& name : kHostileTexts)
        launcher::addNewLink(menu, name, pathOf(name), 50);
    launcher::addNewLink(menu, "last", "/home/u/last.txt", 50);
    {
        // The object lives only in this block, and the loading below builds its own from the path.
        IniFile ini(file());
        launcher::saveNewLinks(menu, ini);
        EXPECT_EQ(ini.lastError(), "");
    }
    ASSERT_TRUE(text::isValidUtf8(fileBytes()));
    // Ordinary links keep the line old versions read.
    EXPECT_NE(fileBytes().find("\r\nfirst+&&&+/home/u/first.txt=0\r\n"), std::string::npos);

    LaunchMenu loaded;
    launcher::loadNewLinks(loaded, IniFile(file()), 50);
    const LaunchMenuItem* before = launcher::findNewLinksMenu(menu);
    const LaunchMenuItem* after = launcher::findNewLinksMenu(loaded);
    ASSERT_NE(after, nullptr);
    // Must stop the test on a mismatch, because the loop uses one index for both lists. A name
    // that broke its line would change the count here.
    ASSERT_EQ(after->items.size(), before->items.size());
    for (std::size_t i = 0; i < before->items.size(); ++i) {
        SCOPED_TRACE(before->items[i].fullCaption);
        EXPECT_EQ(after->items[i].fullCaption, before->items[i].fullCaption);
        EXPECT_EQ(after->items[i].target, before->items[i].target);
        EXPECT_EQ(after->items[i].kind, before->items[i].kind);
    }
}

TEST_F(HostileTexts, StoringOneNewLinkWritesItEscaped) {
    IniFile ini(file());
    launcher::storeNewLink(ini, "new\nline.txt", "/tmp/new\nline.txt");
    // The "b" after the 0 marks the line as escaped, so the loader knows to turn \x0A back into a
    // line break. The file is read while ini is still alive, so the store has to reach the disk at
    // once.
    EXPECT_EQ(fileBytes(), "[new_links]\r\nnew\\x0Aline.txt+&&&+/tmp/new\\x0Aline.txt=0b\r\n");
}

TEST_F(HostileTexts, EveryExecutedActionSurvivesARestart) {
    LaunchMenu menu;
    for (const std::string& name : kHostileTexts) {
        LaunchMenuItem item;
        item.fullCaption = name;
        item.caption = name;
        item.target = pathOf(name);
        item.kind = model::LinkKind::File;
        item.click = launcher::ClickKind::RunMenuItem;
        launcher::addExecutedAction(menu, item, 25, 30);
    }
    {
        IniFile ini(file());
        launcher::saveExecutedActions(menu, ini);
        EXPECT_EQ(ini.lastError(), "");
    }
    ASSERT_TRUE(text::isValidUtf8(fileBytes()));
    LaunchMenu loaded;
    launcher::loadExecutedActions(loaded, IniFile(file()), 30);
    // Guards the indexing below: the thirteen names must give thirteen loaded actions.
    ASSERT_EQ(loaded.executedCount(), kHostileTexts.size());
    for (std::size_t i = 0; i < kHostileTexts.size(); ++i) {
        SCOPED_TRACE(menu.items()[i].fullCaption);
        // Compares with the menu that was saved and not with kHostileTexts, so the test does not
        // depend on the order in which addExecutedAction places items.
        EXPECT_EQ(loaded.items()[i].fullCaption, menu.items()[i].fullCaption);
        EXPECT_EQ(loaded.items()[i].target, menu.items()[i].target);
    }
}

TEST_F(HostileTexts, EveryRecentDatafileSurvivesARestart) {
    {
        IniFile ini(file());
        // Thirteen names and the plain page make fourteen entries, which stay within 15.
        ini.writeInteger("setting", "open_list_count_items", 15);
        storage::RecentDatafiles recent(ini);
        for (const std::string& name : kHostileTexts)
            recent.update(pathOf(name));
        recent.update("/home/u/plain.html");
    }
    ASSERT_TRUE(text::isValidUtf8(fileBytes()));
    IniFile ini(file());
    // The callback accepts any path, since the test creates none of these files on disk.
    const std::vector<std::string> shown =
        storage::RecentDatafiles(ini).menuEntries([](const std::string&) { return true; });
    // Newest first: the page updated last leads, then the names in reverse order of their updates.
    std::vector<std::string> expected{"/home/u/plain.html"};
    for (auto it = kHostileTexts.rbegin(); it != kHostileTexts.rend(); ++it)
        expected.push_back(pathOf(*it));
    EXPECT_EQ(shown, expected);
}

// Lines an older version wrote hold no mark, so a backslash in them is just a backslash.
TEST_F(HostileTexts, OldLinesReadAsBefore) {
    // Each backslash sequence here would change if it were decoded: \x41 would become "A" and \x0A
    // a line break. The link's value is a bare "1" without the "b" mark. The "1" in front of the
    // executed action's key is not part of its caption, as the check below shows.
    putFile("[new_links]\r\n"
            "C:\\x41 name+&&&+C:\\x0Adir\\file.txt=1\r\n"
            "[menu_often]\r\n"
            "1C:\\x41=C:\\x0A\\\\b\r\n"
            "[list_datafiles]\r\n"
            "C:\\x41\\links.html=+&&&+\r\n"
            "[setting]\r\nopen_list_count_items=5\r\n");
    IniFile ini(file());
    LaunchMenu menu;
    launcher::loadNewLinks(menu, ini, 50);
    const LaunchMenuItem* links = launcher::findNewLinksMenu(menu);
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->items.size(), 1u);
    EXPECT_EQ(links->items[0].fullCaption, "C:\\x41 name");
    EXPECT_EQ(links->items[0].target, "C:\\x0Adir\\file.txt");

    LaunchMenu executed;
    launcher::loadExecutedActions(executed, ini, 30);
    ASSERT_EQ(executed.executedCount(), 1u);
    EXPECT_EQ(executed.items()[0].fullCaption, "C:\\x41");
    // Both backslashes before the "b" must stay, as decoding would fold them into one.
    EXPECT_EQ(executed.items()[0].target, "C:\\x0A\\\\b");

    EXPECT_EQ(storage::RecentDatafiles(ini).menuEntries([](const std::string&) { return true; }),
              std::vector<std::string>{"C:\\x41\\links.html"});
}

} // namespace ini_escape_test
} // namespace
