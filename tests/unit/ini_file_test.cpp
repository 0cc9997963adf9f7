/*
 * Pins down how IniFile reads, changes and saves an ini file, by comparing exact file bytes as
 * well as returned values. Names match without regard to case, the first copy of a repeated
 * section or key wins, and text is saved as UTF-8 with CRLF line ends. Outside a batch a change
 * goes to disk at once, while inside one it waits in memory for the outermost end. A refused
 * change is dropped, but one that only failed to reach the disk is kept for the next write.
 */
#include "core/storage/atomic_file.h"
#include "core/storage/ini_file.h"
#include "support/fake_services.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {
namespace ini_file_test {

using namespace varnimo;
using storage::IniFile;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using Names = std::vector<std::string>;

// Each test starts in its own folder with no Setting.ini, which the missing-file and first-write
// tests rely on.
class IniFileTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return m_dir.path() / "Setting.ini"; }

    void putFile(std::string_view bytes) const {
        // A failed ASSERT ends only this helper, so the test would go on with whatever file is
        // there.
        ASSERT_FALSE(storage::writeFileAtomically(file(), bytes));
    }
    std::string fileBytes() const { return storage::readWholeFile(file()).value_or("<missing>"); }

    fakes::TempFolder m_dir;
};

using fakes::FileSizeLimit;

} // namespace

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndReadsCreateNothing) {
    IniFile ini(file());
    EXPECT_EQ(ini.readString("setting", "mark", "dflt"), "dflt");
    EXPECT_EQ(ini.readInteger("setting", "best_link", 50), 50);
    EXPECT_TRUE(ini.readBool("setting", "hot_key", true));
    EXPECT_FALSE(ini.sectionExists("setting"));
    EXPECT_FALSE(ini.valueExists("setting", "mark"));
    EXPECT_TRUE(ini.readSections().empty());
    EXPECT_TRUE(ini.readSectionValues("setting").empty());
    // Has to come before the folder is made at the same path, or it would say nothing about the
    // reads above.
    EXPECT_FALSE(std::filesystem::exists(file()));

    // A folder in the file's place is unreadable: also empty, no crash.
    std::filesystem::create_directory(file());
    IniFile folder(file());
    EXPECT_EQ(folder.readString("a", "b", "d"), "d");
}

TEST_F(IniFileTest, SectionsAndKeysMatchIgnoringCaseInAsciiAndCyrillic) {
    putFile("[Setting]\r\nHot_Key=1\r\n"
            "[Раздел]\r\nКлюч=знач\r\n");
    IniFile ini(file());
    EXPECT_EQ(ini.readString("SETTING", "hot_key", ""), "1");
    EXPECT_EQ(ini.readString("раздел", "КЛЮЧ", ""), "знач");
    EXPECT_TRUE(ini.valueExists("РАЗДЕЛ", "ключ"));
    // A key must match as a whole: "клю" is only the start of "Ключ".
    EXPECT_FALSE(ini.valueExists("раздел", "клю"));

    // A write through another spelling replaces the value and keeps the first spelling.
    ASSERT_TRUE(ini.writeString("setting", "HOT_KEY", "0"));
    ASSERT_TRUE(ini.writeString("РАЗДЕЛ", "ключ", "new"));
    EXPECT_EQ(fileBytes(), "[Setting]\r\nHot_Key=0\r\n"
                           "[Раздел]\r\nКлюч=new\r\n");
    EXPECT_EQ(ini.readSections(), (Names{"Setting", "Раздел"}));
}

// D0 E0 cannot be UTF-8, because D0 must be followed by a byte from 80 to BF, so the file is taken
// as Windows-1251. The first write then converts the whole file and not just the changed line.
TEST_F(IniFileTest, WindowsCodePageFileIsReadAsUtf8AndWrittenBackSo) {
    // "Раз" / "Кл" / "Курьер" and the font key's Cyrillic es (F1) as Windows-1251 bytes.
    putFile("[\xD0\xE0\xE7]\r\n\xCA\xEB=\xCA\xF3\xF0\xFC\xE5\xF0 \x95\r\n"
            "[Text_editor_font]\r\nfont_\xF1harset=204\r\n");
    IniFile ini(file());
    EXPECT_EQ(ini.readString("раз", "КЛ", ""), "Курьер •");
    // The "с" in this key is Cyrillic, as in the file. A key typed with a Latin "c" is a different
    // one and would give the default 0.
    EXPECT_EQ(ini.readInteger("text_editor_font", "font_сharset", 0), 204);
    EXPECT_EQ(ini.readInteger("text_editor_font", "FONT_СHARSET", 0), 204);
    EXPECT_EQ(ini.readSections(), (Names{"Раз", "Text_editor_font"}));

    ASSERT_TRUE(ini.writeInteger("Text_editor_font", "font_size", 12));
    EXPECT_EQ(fileBytes(), "[Раз]\r\nКл=Курьер •\r\n"
                           "[Text_editor_font]\r\nfont_сharset=204\r\nfont_size=12\r\n");
}

// FF never occurs in UTF-8, so the one bad value on line b changes how the valid line a is read.
// The encoding is chosen for the file, not line by line.
TEST_F(IniFileTest, OneByteOutsideUtf8MakesTheWholeFileWindowsText) {
    // The UTF-8 "Ра" (D0 A0 D0 B0) then reads as the four Windows-1251 letters it also is.
    putFile("[s]\r\na=\xD0\xA0\xD0\xB0\r\nb=\xFF\r\n");
    IniFile ini(file());
    // A0 is a no-break space and B0 a degree sign in Windows-1251, hence "Р", the space, "Р" and
    // "°".
    EXPECT_EQ(ini.readString("s", "a", ""), "Р\u00A0Р°");
    EXPECT_EQ(ini.readString("s", "b", ""), "я");
}

TEST_F(IniFileTest, BooleansAreIntegersThatAreNotZero) {
    putFile("[b]\r\none=1\r\nzero=0\r\ntwo=2\r\nneg=-1\r\nhex=0x0\r\nword=yes\r\nempty=\r\n");
    IniFile ini(file());
    // Trying both defaults tells a parsed value from a fallback. With true as default, "0x0" still
    // gives false, so it was read as the number zero, while "yes" and the empty value return
    // whatever default was passed.
    for (bool def : {false, true}) {
        EXPECT_TRUE(ini.readBool("b", "one", def));
        EXPECT_FALSE(ini.readBool("b", "zero", def));
        EXPECT_TRUE(ini.readBool("b", "two", def));
        EXPECT_TRUE(ini.readBool("b", "neg", def));
        EXPECT_FALSE(ini.readBool("b", "hex", def));
        EXPECT_EQ(ini.readBool("b", "word", def), def);
        EXPECT_EQ(ini.readBool("b", "empty", def), def);
        EXPECT_EQ(ini.readBool("b", "missing", def), def);
    }
    ASSERT_TRUE(ini.writeBool("b", "one", false));
    ASSERT_TRUE(ini.writeBool("b", "new", true));
    ASSERT_TRUE(ini.writeInteger("b", "int", -42));
    // Lines that were not written keep their text: "0x0" is not rewritten as 0. New keys follow
    // the existing ones in the order they were added.
    EXPECT_EQ(IniFile(file()).readSectionValues("b"), (Pairs{{"one", "0"},
                                                             {"zero", "0"},
                                                             {"two", "2"},
                                                             {"neg", "-1"},
                                                             {"hex", "0x0"},
                                                             {"word", "yes"},
                                                             {"empty", ""},
                                                             {"new", "1"},
                                                             {"int", "-42"}}));
}

// The blanks around "=" go when x is replaced, but the line keeps its place and the spelling of
// its key. A new key goes after the last line with text and before the blank line that closes the
// section, so "new=v" follows "not a key". The bare LF after [b] and the missing break after y=2
// both become CRLF.
TEST_F(IniFileTest, WritesReplaceInPlaceAppendToTheirSectionAndEndLinesWithCrLf) {
    putFile("; top comment\r\n"
            "[a]\r\n"
            "x = 1\r\n"
            "not a key\r\n"
            "\r\n"
            "[b]\n"
            "y=2"); // LF only, no break at the end
    IniFile ini(file());
    ASSERT_TRUE(ini.writeString("A", "X", "10"));
    // Each write reaches the file at once.
    EXPECT_EQ(IniFile(file()).readString("a", "x", ""), "10");
    ASSERT_TRUE(ini.writeString("a", "new", "v"));
    // Section c does not exist yet, so it is added at the end of the file.
    ASSERT_TRUE(ini.writeInteger("c", "n", -3));
    ASSERT_TRUE(ini.writeBool("B", "flag", true));
    EXPECT_EQ(fileBytes(), "; top comment\r\n"
                           "[a]\r\n"
                           "x=10\r\n"
                           "not a key\r\n"
                           "new=v\r\n"
                           "\r\n"
                           "[b]\r\n"
                           "y=2\r\n"
                           "flag=1\r\n"
                           "[c]\r\n"
                           "n=-3\r\n");
    EXPECT_TRUE(ini.lastError().empty());
}

TEST_F(IniFileTest, WritingIntoAnEmptyFolderCreatesTheFile) {
    IniFile ini(file());
    ASSERT_TRUE(ini.writeString("setting", "mark", "*"));
    // The outer blanks are dropped on writing. If they stayed in memory, a later read would differ
    // from what the same file gives after a restart.
    ASSERT_TRUE(ini.writeString("menu", "add_remember", " 5 "));
    EXPECT_EQ(fileBytes(), "[setting]\r\nmark=*\r\n[menu]\r\nadd_remember=5\r\n");
    EXPECT_EQ(ini.readString("menu", "add_remember", ""), "5"); // as the file reads back
}

// A line is split at its first "=", so a value may hold more of them but a key may not. The ";" in
// "*.txt;*.doc" starts no comment because it is not at the start of the line, and an empty value
// still writes the "=" that makes the line a key.
TEST_F(IniFileTest, KeysAndValuesAreKeptByteForByte) {
    // Encoded menu lines: "=" "[" "]" turned into markers in keys, "=" left in values.
    const std::string often = "1a*/*\\*0b */*\\*1x*/*\\*2";
    const std::string target = "C:\\Data\\a=b */*\\*1x*/*\\*2.txt";
    const std::string newLink = "Notes */*\\*1old*/*\\*2+&&&+D:\\Lists\\page*/*\\*01.txt";
    IniFile ini(file());
    ASSERT_TRUE(ini.writeString("menu_often", often, target));
    ASSERT_TRUE(ini.writeString("new_links", newLink, "1"));
    ASSERT_TRUE(ini.writeString("HS", "*.txt;*.doc", ""));
    EXPECT_EQ(fileBytes(), "[menu_often]\r\n" + often + "=" + target + "\r\n[new_links]\r\n" +
                               newLink + "=1\r\n[HS]\r\n*.txt;*.doc=\r\n");
    IniFile reread(file());
    EXPECT_EQ(reread.readSectionValues("menu_often"), (Pairs{{often, target}}));
    EXPECT_EQ(reread.readSectionValues("new_links"), (Pairs{{newLink, "1"}}));
    EXPECT_EQ(reread.readSection("HS"), (Names{"*.txt;*.doc"}));
}

TEST_F(IniFileTest, SectionListingsKeepFileOrderAndListEachKeyOnce) {
    // The comment and the free text are no keys. B=3 repeats b, so the first value 2 stands. The
    // second [Z] is hidden behind the first [z], so d is not listed.
    putFile("[z]\r\n"
            "b=2\r\n"
            "; note=x\r\n"
            "a=1\r\n"
            "free text\r\n"
            "B=3\r\n"
            "c=\r\n"
            "[y]\r\n"
            "[Z]\r\n"
            "d=4\r\n");
    IniFile ini(file());
    EXPECT_EQ(ini.readSections(), (Names{"z", "y"}));
    EXPECT_EQ(ini.readSection("Z"), (Names{"b", "a", "c"}));
    EXPECT_EQ(ini.readSectionValues("z"), (Pairs{{"b", "2"}, {"a", "1"}, {"c", ""}}));
    // A header with no keys under it still counts as a section.
    EXPECT_TRUE(ini.sectionExists("Y"));
    EXPECT_TRUE(ini.readSection("y").empty());
    EXPECT_TRUE(ini.readSection("missing").empty());
}

TEST_F(IniFileTest, EraseSectionAndDeleteKeyRemoveEveryCopy) {
    // Both [a] and [A] must go, or hidden=5 would show up once the first is erased. The same holds
    // for k=1 and K=3 in section b. The line above the first header and the commented-out key
    // belong to neither and stay.
    putFile("top\r\n"
            "[a]\r\n"
            "k=1\r\n"
            "[b]\r\n"
            "k=1\r\n"
            "m=2\r\n"
            "K=3\r\n"
            "; k=4\r\n"
            "[A]\r\n"
            "hidden=5\r\n");
    IniFile ini(file());
    ASSERT_TRUE(ini.eraseSection("A"));
    EXPECT_FALSE(ini.sectionExists("a")); // the later [A] does not come into view
    ASSERT_TRUE(ini.deleteKey("B", "k"));
    EXPECT_FALSE(ini.valueExists("b", "k")); // nor does the repeated K
    EXPECT_EQ(fileBytes(), "top\r\n[b]\r\nm=2\r\n; k=4\r\n");

    // Removing what is not there changes nothing and is no error.
    ASSERT_TRUE(ini.eraseSection("none"));
    ASSERT_TRUE(ini.deleteKey("b", "none"));
    ASSERT_TRUE(ini.deleteKey("none", "m"));
    EXPECT_EQ(fileBytes(), "top\r\n[b]\r\nm=2\r\n; k=4\r\n");

    // A section erased and written again starts empty, at the end.
    ASSERT_TRUE(ini.writeString("b", "new", "1"));
    ASSERT_TRUE(ini.eraseSection("b"));
    ASSERT_TRUE(ini.writeString("b", "again", "2"));
    EXPECT_EQ(fileBytes(), "top\r\n[b]\r\nagain=2\r\n");
}

// Each pair would come back as something else. "a=b" would read as key "a", "[t]" would start its
// line like a header, ";c" would turn it into a comment, and the break in "v\r\nx=y" would add a
// key x. A key of blanks counts as empty.
TEST_F(IniFileTest, RefusesWhatWouldNotReadBackAsTheSameKey) {
    putFile("[s]\r\nk=v\r\n");
    IniFile ini(file());
    struct Bad {
        const char* section;
        const char* key;
        const char* value;
    };
    for (const Bad& bad :
         {Bad{"s", "a=b", "v"}, Bad{"s", "a\nb", "v"}, Bad{"s", "k", "v\r\nx=y"}, Bad{"s", "", "v"},
          Bad{"s", "  ", "v"}, Bad{"s", "[t]", "v"}, Bad{"s", ";c", "v"}, Bad{"s]", "k", "v"},
          Bad{"", "k", "v"}, Bad{"s\r", "k", "v"},
          // Not UTF-8: the file would then read back as Windows-1251 as a whole.
          Bad{"s", "k", "\xCA\xEB"}, Bad{"s", "\xF1", "v"}, Bad{"\xD0", "k", "v"}}) {
        SCOPED_TRACE(std::string(bad.section) + "/" + bad.key);
        EXPECT_FALSE(ini.writeString(bad.section, bad.key, bad.value));
        EXPECT_FALSE(ini.lastError().empty());
    }
    // A refusal comes before anything is changed: k keeps its value in memory, no section such as
    // "s]" appears, and the file has the same bytes.
    EXPECT_EQ(ini.readString("s", "k", ""), "v");
    EXPECT_EQ(ini.readSections(), (Names{"s"}));
    EXPECT_EQ(fileBytes(), "[s]\r\nk=v\r\n");
    ASSERT_TRUE(ini.writeString("s", "k", "w"));
    // A successful write clears the error left by the last refusal.
    EXPECT_TRUE(ini.lastError().empty());
}

// The new content never replaces the old file unless it was written in full, so four bytes of room
// leave the old bytes whole. IniFile still holds both changes, and updateFile saves them together
// once there is room.
TEST_F(IniFileTest, FailedWriteKeepsTheOldFileAndTheNextWriteCarriesTheChange) {
    putFile("[setting]\r\nmark=*\r\n");
    IniFile ini(file());
    bool written = true, batchWritten = true, updated = true;
    std::string error;
    {
        // Checked after the limit is gone, so no report is cut short by it.
        FileSizeLimit limit(4);
        written = ini.writeString("setting", "insert", "2");
        error = ini.lastError();
        IniFile::Batch batch(ini);
        ini.writeString("setting", "mark", "+");
        // finish() reports whether the batch reached the disk, which a destructor could not
        // return.
        batchWritten = batch.finish();
        updated = ini.updateFile();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "File too large");
    EXPECT_FALSE(batchWritten);
    EXPECT_FALSE(updated);
    EXPECT_EQ(ini.lastError(), "File too large");
    EXPECT_EQ(fileBytes(), "[setting]\r\nmark=*\r\n");
    // Counts the entries in the folder, and Setting.ini must be the only one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()),
                            std::filesystem::directory_iterator()),
              1);                                            // no temporary file left behind
    EXPECT_EQ(ini.readString("setting", "insert", ""), "2"); // still held in memory
    ASSERT_TRUE(ini.updateFile());
    EXPECT_TRUE(ini.lastError().empty());
    EXPECT_EQ(fileBytes(), "[setting]\r\nmark=+\r\ninsert=2\r\n");
}

// Batches nest: beginUpdate opens the outer one, and the end of inner only closes its own level.
// The file is written when endUpdate closes the last.
TEST_F(IniFileTest, BatchWritesOnceAtTheOutermostEnd) {
    putFile("[p]\r\nk=0\r\n");
    IniFile ini(file());
    ini.beginUpdate();
    {
        IniFile::Batch inner(ini);
        ASSERT_TRUE(ini.writeInteger("p", "k", 1));
        ASSERT_TRUE(ini.writeInteger("p", "l", 2));
    }
    ASSERT_TRUE(ini.eraseSection("q"));
    EXPECT_EQ(fileBytes(), "[p]\r\nk=0\r\n"); // nothing written inside the batch
    // A read inside a batch must see the pending change, although the file does not have it yet.
    EXPECT_EQ(ini.readInteger("p", "l", 0), 2);
    ASSERT_TRUE(ini.endUpdate());
    EXPECT_EQ(fileBytes(), "[p]\r\nk=1\r\nl=2\r\n");

    // A batch that changed nothing leaves the file alone, even when it was replaced meanwhile.
    {
        IniFile::Batch batch(ini);
        // k is already 1, so this is no change and finish() has nothing to write. Had it counted
        // as one, the k=9 put there meanwhile would be overwritten with 1.
        ini.writeInteger("p", "k", 1);
        putFile("[p]\r\nk=9\r\n");
        EXPECT_TRUE(batch.finish());
    }
    EXPECT_EQ(fileBytes(), "[p]\r\nk=9\r\n");
}

// Neither object may rely on what it read earlier. If corner saved an old copy when writing the
// mouse section, the insert=2 written by settings would be lost.
TEST_F(IniFileTest, TwoObjectsOnOneFileSeeEachOthersWrites) {
    IniFile corner(file());
    IniFile settings(file());
    ASSERT_TRUE(corner.writeString("new_links", "a+&&&+b", "1"));
    EXPECT_EQ(settings.readString("new_links", "a+&&&+b", ""), "1");
    ASSERT_TRUE(settings.writeInteger("setting", "insert", 2));
    EXPECT_EQ(corner.readInteger("setting", "insert", 0), 2);
    ASSERT_TRUE(corner.writeInteger("mouse", "button", 0));
    EXPECT_EQ(fileBytes(), "[new_links]\r\na+&&&+b=1\r\n[setting]\r\ninsert=2\r\n"
                           "[mouse]\r\nbutton=0\r\n");
    std::filesystem::remove(file());
    // Even a deleted file is noticed: settings stops reporting the section instead of answering
    // from memory.
    EXPECT_FALSE(settings.sectionExists("mouse"));
}

TEST_F(IniFileTest, AnyBytesParseWithoutHarm) {
    // Binary noise, a huge line, and many repeated keys and sections.
    std::string noise;
    // 7919 is odd, so the products run through all 256 byte values, line breaks and NUL included.
    // The largest product is about 792 million, which fits a 32-bit int.
    for (int i = 0; i < 100000; ++i)
        noise.push_back(static_cast<char>((i * 7919) % 256));
    // The line break after the noise puts [big] at the start of a line, where it can be read as a
    // header.
    std::string bytes = noise + "\r\n[big]\r\nlong=" + std::string(4 << 20, 'x') + "\r\n";
    for (int i = 0; i < 100000; ++i)
        bytes += "[dup]\ndup=" + std::to_string(i) + "\nkey" + std::to_string(i) + "=v\n";
    putFile(bytes);
    IniFile ini(file());
    EXPECT_EQ(ini.readString("big", "long", "").size(), std::size_t{4} << 20);
    // Of the 100000 [dup] sections only the first counts, so dup is 0 and key0 is the only other
    // key listed.
    EXPECT_EQ(ini.readInteger("dup", "dup", -1), 0);
    EXPECT_EQ(ini.readSection("dup"), (Names{"dup", "key0"}));
    ASSERT_TRUE(ini.writeString("big", "long", "short"));
    // The new object reads the file from disk, so the rewritten noise must parse again too.
    EXPECT_EQ(IniFile(file()).readString("big", "long", ""), "short");

    const IniFile memory = IniFile::fromBytes(noise);
    EXPECT_EQ(memory.readString("x", "y", "d"), "d");
}

// The byte order mark is skipped on reading, or [s] would not be found, and it is put back in
// front on output. With no path, writeString changes the memory only and still returns true, and
// toBytes gives the result with CRLF line ends.
TEST(IniFileBytes, MemoryOnlyObjectParsesAndChangesWithoutAFile) {
    IniFile ini = IniFile::fromBytes("\xEF\xBB\xBF[s]\nk=v\r\n");
    EXPECT_EQ(ini.readString("S", "K", ""), "v");
    EXPECT_TRUE(ini.writeString("s", "n", "1"));
    EXPECT_TRUE(ini.path().empty());
    EXPECT_EQ(ini.toBytes(), "\xEF\xBB\xBF[s]\r\nk=v\r\nn=1\r\n");
}

} // namespace ini_file_test
} // namespace
