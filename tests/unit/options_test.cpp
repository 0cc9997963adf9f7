/*
 * Checks how options are read from and written to the ini file: the spelling of their keys, their
 * defaults, their ranges and the window placement. Most tests put exact bytes into a file in a
 * temporary folder, open it as an IniFile and read it through the constants of storage::options.
 * The two parameterised groups feed single stored values through the same fixture to show where a
 * number is limited and where the default takes its place. The write test compares the whole file
 * byte for byte and then reads it again from disk.
 */
#include "core/storage/atomic_file.h"
#include "core/storage/options.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>
#include <optional>

namespace {
namespace options_test {

using namespace varnimo;
using storage::IniFile;
namespace options = storage::options;

namespace {

// The base of the plain tests and of both parameterised groups. googletest makes a new object for
// each test, so each has its own folder and no ini is left over from another.
class OptionsTest : public ::testing::Test {
protected:
    // Only names the path. Nothing exists there until iniWith writes it, which the test of the
    // missing file depends on.
    std::filesystem::path file() const { return m_dir.path() / "Setting.ini"; }
    // writeFileAtomically returns something that converts to false on success. The check is EXPECT
    // because ASSERT can't be used in a function that returns a value. A second call in one test
    // would replace the first file.
    IniFile iniWith(std::string_view bytes) const {
        EXPECT_FALSE(storage::writeFileAtomically(file(), bytes));
        return IniFile(file());
    }
    // The placeholder keeps a missing file distinct from an empty one when a comparison fails.
    std::string fileBytes() const { return storage::readWholeFile(file()).value_or("<missing>"); }

    fakes::TempFolder m_dir;
};

// The bullet U+2022 in UTF-8. It stands in for the mark both when the key is missing and when its
// value is empty.
const std::string kBullet = "\xE2\x80\xA2";

} // namespace

// An ini as the program writes it, every option away from its default, in the spellings found
// in such files ("Datafile" / "path" included).
TEST_F(OptionsTest, ReadsEveryKeyOfAWrittenFile) {
    const IniFile ini = iniWith("[position]\r\nscreen__lt=0\r\nscreen__lb=1\r\nscreen__rb=1\r\n"
                                "screen__rt=1\r\n"
                                "[length]\r\nitems=70\r\nex_ac_items=45\r\n"
                                "[mouse]\r\nbutton=2\r\n"
                                "[setting]\r\nhot_key_select=1\r\nquick_start=1\r\n"
                                "new_charset_enable=1\r\nhot_key=0\r\nedit_name_url=0\r\n"
                                "best_link=65\r\nsplash_window_visible=0\r\nfilter_title=1\r\n"
                                "read_browsers=0\r\n"
                                "filter_title_text=Google,Yandex\r\ncharset=utf-8\r\nmark=#\r\n"
                                "insert=2\r\nsec_active_caption=Tools\r\nsec_active_type=0\r\n"
                                "open_list_count_items=9\r\n"
                                "[menu]\r\nnot_sorted=1\r\nadd_executeded=0\r\nadd_remember=12\r\n"
                                "[search_systems]\r\nenabled=0\r\n"
                                "[Datafile]\r\npath=/home/u/links.html\r\n"
                                "[Image]\r\nPath=/home/u/pic.bmp\r\n");
    using namespace options;
    // True by default, so false can only come from the file. A reader that ignored the ini or
    // misspelt a key would fail in the same way on the options below.
    EXPECT_FALSE(read(ini, kScreenLeftTop));
    EXPECT_TRUE(read(ini, kScreenLeftBottom));
    EXPECT_TRUE(read(ini, kScreenRightBottom));
    EXPECT_TRUE(read(ini, kScreenRightTop));
    EXPECT_EQ(read(ini, kLengthItems), 70);
    EXPECT_EQ(read(ini, kLengthExAcItems), 45);
    EXPECT_EQ(read(ini, kMouseButton), 2);
    EXPECT_EQ(read(ini, kHotKeySelect), 1);
    EXPECT_TRUE(read(ini, kQuickStart));
    EXPECT_TRUE(read(ini, kNewCharsetEnable));
    EXPECT_FALSE(read(ini, kHotKey));
    EXPECT_FALSE(read(ini, kEditNameUrl));
    EXPECT_FALSE(read(ini, kReadBrowsers));
    EXPECT_EQ(read(ini, kBestLink), 65);
    EXPECT_FALSE(read(ini, kSplashWindowVisible));
    EXPECT_TRUE(read(ini, kFilterTitle));
    EXPECT_EQ(read(ini, kFilterTitleText), "Google,Yandex");
    EXPECT_EQ(read(ini, kCharset), "utf-8");
    EXPECT_EQ(read(ini, kMark), "#");
    EXPECT_EQ(read(ini, kInsert), 2);
    EXPECT_EQ(read(ini, kSecActiveCaption), "Tools");
    EXPECT_EQ(read(ini, kSecActiveType), 0);
    EXPECT_EQ(read(ini, kOpenListCountItems), 9);
    EXPECT_TRUE(read(ini, kMenuNotSorted));
    EXPECT_FALSE(read(ini, kAddExecuted));
    EXPECT_EQ(read(ini, kAddRemember), 12);
    EXPECT_FALSE(read(ini, kSearchSystemsEnabled));
    // The file says [Datafile] and path, while the same option is written as [DataFile] and Path
    // in WritesGoToTheirKeys. Names must therefore be matched without regard to case.
    EXPECT_EQ(read(ini, kDataFilePath), "/home/u/links.html");
    EXPECT_EQ(read(ini, kImagePath), "/home/u/pic.bmp");
}

TEST_F(OptionsTest, MissingFileGivesTheDefaultsOfTheIndex) {
    // No file has been written at this path; opening it must still give a usable, empty ini.
    const IniFile ini(file());
    using namespace options;
    EXPECT_TRUE(read(ini, kScreenLeftTop));
    EXPECT_FALSE(read(ini, kScreenLeftBottom) || read(ini, kScreenRightBottom) ||
                 read(ini, kScreenRightTop));
    EXPECT_EQ(read(ini, kLengthItems), 50);
    EXPECT_EQ(read(ini, kLengthExAcItems), 30);
    EXPECT_EQ(read(ini, kMouseButton), 1);
    EXPECT_EQ(read(ini, kHotKeySelect), 0);
    EXPECT_FALSE(read(ini, kQuickStart) || read(ini, kNewCharsetEnable) ||
                 read(ini, kFilterTitle) || read(ini, kMenuNotSorted));
    EXPECT_TRUE(read(ini, kHotKey) && read(ini, kEditNameUrl) && read(ini, kSplashWindowVisible) &&
                read(ini, kAddExecuted) && read(ini, kSearchSystemsEnabled));
    EXPECT_EQ(read(ini, kBestLink), 50);
    EXPECT_EQ(read(ini, kCharset), "windows-1251");
    EXPECT_EQ(read(ini, kMark), kBullet);
    EXPECT_EQ(read(ini, kInsert), 0);
    // 0 is a real stored value, as the test above shows, so the default of -1 keeps a missing type
    // apart from it.
    EXPECT_EQ(read(ini, kSecActiveType), -1);
    EXPECT_EQ(read(ini, kOpenListCountItems), 5);
    EXPECT_EQ(read(ini, kAddRemember), 5);
    EXPECT_EQ(read(ini, kFilterTitleText), "");
    EXPECT_EQ(read(ini, kSecActiveCaption), "");
    EXPECT_EQ(read(ini, kDataFilePath), "");
    EXPECT_EQ(read(ini, kImagePath), "");
    // Readers that state their own default for a key.
    EXPECT_EQ(read(ini, kLengthItems.withDefault(100)), 100);
    EXPECT_EQ(read(ini, options::kFontSize, 12), 12);
    EXPECT_EQ(read(ini, options::kFontName, "Courier New"), "Courier New");
}

// One stored text and the number it must be read as. stored tells a missing key (nothing) from a
// key with any text, even an empty one.
struct ClampCase {
    const char* name;
    options::IntOption option;
    std::optional<std::string> stored; // nothing: key missing
    int expected;
};

// googletest finds this by the argument's type, so it must stay in the same namespace as
// ClampCase. Without it, a failure would print the bytes of the struct.
void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes WithParamInterface and not TestWithParam, because OptionsTest already derives from Test
// and a second Test base would be ambiguous.
class OptionsClamp : public OptionsTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(OptionsClamp, StoredNumberIsClampedAsTheIndexSays) {
    const ClampCase& c = GetParam();
    // The section header is written even if the key isn't, so the missing case is about the key
    // alone.
    std::string bytes = "[" + std::string(c.option.section) + "]\r\n";
    if (c.stored)
        bytes += std::string(c.option.key) + "=" + *c.stored + "\r\n";
    EXPECT_EQ(options::read(iniWith(bytes), c.option), c.expected);
}

// A number outside the range goes to the nearer limit, but text that is no number gives the
// default: for the remember count, 40 gives 25 and "many" gives 5. A number beyond 32 bits counts
// as no number, so 99999999999 gives the length 50 and not the limit 100. Hexadecimal is accepted:
// 0xA is 10.
INSTANTIATE_TEST_SUITE_P(
    Index, OptionsClamp,
    ::testing::Values(ClampCase{"RememberZeroIsOne", options::kAddRemember, "0", 1},
                      ClampCase{"RememberFortyIs25", options::kAddRemember, "40", 25},
                      ClampCase{"RememberNegativeIsOne", options::kAddRemember, "-3", 1},
                      ClampCase{"RememberInRange", options::kAddRemember, "25", 25},
                      ClampCase{"RememberNotANumber", options::kAddRemember, "many", 5},
                      ClampCase{"RememberMissing", options::kAddRemember, std::nullopt, 5},
                      ClampCase{"RecentListAbove15", options::kOpenListCountItems, "16", 15},
                      ClampCase{"RecentListBelowZero", options::kOpenListCountItems, "-1", 0},
                      ClampCase{"RecentListZeroMeansNone", options::kOpenListCountItems, "0", 0},
                      ClampCase{"RecentListHex", options::kOpenListCountItems, "0xA", 10},
                      // The ranges the options view offers.
                      ClampCase{"BestLinkBelowSlider", options::kBestLink, "10", 25},
                      ClampCase{"BestLinkAboveSlider", options::kBestLink, "80", 75},
                      ClampCase{"MouseButtonAboveTwo", options::kMouseButton, "99", 2},
                      ClampCase{"MouseButtonNegative", options::kMouseButton, "-1", 0},
                      ClampCase{"MouseButtonNotANumber", options::kMouseButton, "right", 1},
                      ClampCase{"HotKeySelectUnknown", options::kHotKeySelect, "5", 2},
                      ClampCase{"InsertAboveTwo", options::kInsert, "3", 2},
                      ClampCase{"LengthAboveSlider", options::kLengthItems, "250", 100},
                      ClampCase{"LengthNegative", options::kLengthItems, "-1", 0},
                      ClampCase{"LengthBeyond32Bits", options::kLengthItems, "99999999999", 50},
                      ClampCase{"ExecutedLengthAboveSlider", options::kLengthExAcItems, "101", 100},
                      ClampCase{"SectionTypeNotANumber", options::kSecActiveType, "x", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty value counts as missing for the mark only. The charset stays empty and doesn't fall
// back to windows-1251.
TEST_F(OptionsTest, EmptyMarkReadsAsTheBulletButEmptyCharsetStaysEmpty) {
    const IniFile ini = iniWith("[setting]\r\nmark=\r\ncharset=\r\n");
    EXPECT_EQ(options::read(ini, options::kMark), kBullet);
    EXPECT_EQ(options::read(ini, options::kCharset), "");
}

// stored holds complete lines, each with its CR LF; expected is left, top, width and height in
// that order.
struct PlacementCase {
    const char* name;
    std::string stored; // lines of [setting]
    options::Placement expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionsPlacement : public OptionsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(OptionsPlacement, ReadsSixteenBitNumbersAndRaisesTheLeftEdge) {
    const IniFile ini = iniWith("[setting]\r\n" + GetParam().stored);
    // The four numbers are the current bounds. Each one is the fallback for its own key only, so a
    // single stored value leaves the other three as they are.
    EXPECT_EQ(options::readPlacement(ini, 100, 200, 640, 480), GetParam().expected);
}

// Numbers are cut to 16 signed bits first: 70000 - 65536 is 4464, and 65535 becomes -1. The left
// edge is raised after that: 65530 becomes -6 and then -5, while raising first would have left -6.
// Only left has this lower limit; top keeps -200 and width keeps -1.
INSTANTIATE_TEST_SUITE_P(
    Bounds, OptionsPlacement,
    ::testing::Values(
        PlacementCase{"NothingStoredKeepsCurrent", "", {100, 200, 640, 480}},
        PlacementCase{
            "Stored", "left=10\r\ntop=20\r\nwidth=300\r\nheight=400\r\n", {10, 20, 300, 400}},
        PlacementCase{"LeftMinus200IsMinus5", "left=-200\r\n", {-5, 200, 640, 480}},
        PlacementCase{"LeftMinus5Kept", "left=-5\r\n", {-5, 200, 640, 480}},
        PlacementCase{"LeftMinus4Kept", "left=-4\r\n", {-4, 200, 640, 480}},
        PlacementCase{"TopIsNotRaised", "top=-200\r\n", {100, -200, 640, 480}},
        PlacementCase{"Left70000Wraps", "left=70000\r\n", {4464, 200, 640, 480}},
        PlacementCase{"LeftWrapsBelowMinus5", "left=65530\r\n", {-5, 200, 640, 480}},
        PlacementCase{"Width65535IsMinusOne", "width=65535\r\n", {100, 200, -1, 480}},
        PlacementCase{"NotANumberKeepsCurrent", "height=tall\r\n", {100, 200, 640, 480}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, WritesGoToTheirKeys) {
    // left and mark are there beforehand to show that a write replaces a value where it stands,
    // while new keys go to the end of their section.
    IniFile ini = iniWith("[setting]\r\nleft=1\r\nmark=*\r\n");
    ASSERT_TRUE(options::writePlacement(ini, {-5, 30, 800, 600}));
    ASSERT_TRUE(options::write(ini, options::kAddRemember, 7));
    ASSERT_TRUE(options::write(ini, options::kHotKey, false));
    // The empty mark is stored as it is. The bullet appears only on reading, as the reread below
    // shows.
    ASSERT_TRUE(options::write(ini, options::kMark, ""));
    ASSERT_TRUE(options::write(ini, options::kDataFilePath, "/data/links.html"));
    ASSERT_TRUE(options::write(ini, options::kFontCharset, 204));
    // hot_key lands in [setting] although [menu] was created before it, and new sections follow in
    // the order of their first write. The font key is written with its Cyrillic es as the two
    // UTF-8 bytes D1 81.
    EXPECT_EQ(fileBytes(), "[setting]\r\nleft=-5\r\nmark=\r\ntop=30\r\nwidth=800\r\nheight=600\r\n"
                           "hot_key=0\r\n"
                           "[menu]\r\nadd_remember=7\r\n"
                           "[DataFile]\r\nPath=/data/links.html\r\n"
                           "[Text_editor_font]\r\nfont_\xD1\x81harset=204\r\n");
    // Opened anew from disk, so the checks don't rest on what the first object holds in memory.
    // The zeros passed to readPlacement match no stored bound and would show a value that wasn't
    // found.
    const IniFile reread(file());
    EXPECT_EQ(options::readPlacement(reread, 0, 0, 0, 0), (options::Placement{-5, 30, 800, 600}));
    EXPECT_EQ(options::read(reread, options::kMark), kBullet);
    EXPECT_EQ(options::read(reread, options::kFontCharset, 0), 204);
}

TEST_F(OptionsTest, WindowsFileFontCharsetIsReadThroughTheSameKey) {
    // Written on Windows: the key's Cyrillic es is the one byte F1.
    const IniFile ini = iniWith("[Text_editor_font]\r\nfont_size=12\r\nfont_name=Courier New\r\n"
                                "font_\xF1harset=204\r\n");
    // The defaults 1, 0 and the empty name differ from what is stored, so a key that wasn't
    // matched would show. This must work without rewriting the file, as the option's own name
    // holds two bytes where the file has one.
    EXPECT_EQ(options::read(ini, options::kFontCharset, 1), 204);
    EXPECT_EQ(options::read(ini, options::kFontSize, 0), 12);
    EXPECT_EQ(options::read(ini, options::kFontName, ""), "Courier New");
}

// The first call for a folder gives true and also records the folder in the ini, so asking is
// itself a change and a second call gives false.
TEST_F(OptionsTest, AReadOnlyFolderIsToldOncePerFolder) {
    IniFile ini = iniWith("");
    EXPECT_TRUE(options::firstNoticeOfReadOnlyFolder(ini, "/media/a"));
    EXPECT_FALSE(options::firstNoticeOfReadOnlyFolder(ini, "/media/a"));
    // Rebuilt from the bytes alone, which shows that the record is part of the ini's contents and
    // not just kept in the object.
    IniFile reread = IniFile::fromBytes(ini.toBytes());
    EXPECT_FALSE(options::firstNoticeOfReadOnlyFolder(reread, "/media/a"));
    // A copy on another read-only folder is told again, also one whose name is not UTF-8.
    EXPECT_TRUE(options::firstNoticeOfReadOnlyFolder(ini, "/media/caf\xE9\n"));
    // The name holds a byte that isn't UTF-8 and a line break, which would end an ini line early.
    // It must still be recognised, so it has to be recorded in a form that survives both.
    EXPECT_FALSE(options::firstNoticeOfReadOnlyFolder(ini, "/media/caf\xE9\n"));
}

} // namespace options_test
} // namespace
