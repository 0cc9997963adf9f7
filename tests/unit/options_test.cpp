#include "core/storage/atomic_file.h"
#include "core/storage/options.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>
#include <optional>

using namespace varnimo;
using store::IniFile;
namespace options = store::options;

namespace {

class OptionsTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return m_dir.path() / "Setting.ini"; }
    IniFile iniWith(std::string_view bytes) const {
        EXPECT_FALSE(common::WriteFileAtomically(file(), bytes));
        return IniFile(file());
    }
    std::string fileBytes() const { return common::ReadWholeFile(file()).value_or("<missing>"); }

    platform::fake::TempFolder m_dir;
};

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
                                "filter_title_text=Google,Yandex\r\ncharset=utf-8\r\nmark=#\r\n"
                                "insert=2\r\nsec_active_caption=Tools\r\nsec_active_type=0\r\n"
                                "open_list_count_items=9\r\n"
                                "[menu]\r\nnot_sorted=1\r\nadd_executeded=0\r\nadd_remember=12\r\n"
                                "[search_systems]\r\nenabled=0\r\n"
                                "[Datafile]\r\npath=/home/u/links.html\r\n"
                                "[Image]\r\nPath=/home/u/pic.bmp\r\n");
    using namespace options;
    EXPECT_FALSE(Read(ini, ScreenLeftTop));
    EXPECT_TRUE(Read(ini, ScreenLeftBottom));
    EXPECT_TRUE(Read(ini, ScreenRightBottom));
    EXPECT_TRUE(Read(ini, ScreenRightTop));
    EXPECT_EQ(Read(ini, LengthItems), 70);
    EXPECT_EQ(Read(ini, LengthExAcItems), 45);
    EXPECT_EQ(Read(ini, MouseButton), 2);
    EXPECT_EQ(Read(ini, HotKeySelect), 1);
    EXPECT_TRUE(Read(ini, QuickStart));
    EXPECT_TRUE(Read(ini, NewCharsetEnable));
    EXPECT_FALSE(Read(ini, HotKey));
    EXPECT_FALSE(Read(ini, EditNameUrl));
    EXPECT_EQ(Read(ini, BestLink), 65);
    EXPECT_FALSE(Read(ini, SplashWindowVisible));
    EXPECT_TRUE(Read(ini, FilterTitle));
    EXPECT_EQ(Read(ini, FilterTitleText), "Google,Yandex");
    EXPECT_EQ(Read(ini, Charset), "utf-8");
    EXPECT_EQ(Read(ini, Mark), "#");
    EXPECT_EQ(Read(ini, Insert), 2);
    EXPECT_EQ(Read(ini, SecActiveCaption), "Tools");
    EXPECT_EQ(Read(ini, SecActiveType), 0);
    EXPECT_EQ(Read(ini, OpenListCountItems), 9);
    EXPECT_TRUE(Read(ini, MenuNotSorted));
    EXPECT_FALSE(Read(ini, AddExecuted));
    EXPECT_EQ(Read(ini, AddRemember), 12);
    EXPECT_FALSE(Read(ini, SearchSystemsEnabled));
    EXPECT_EQ(Read(ini, DataFilePath), "/home/u/links.html");
    EXPECT_EQ(Read(ini, ImagePath), "/home/u/pic.bmp");
}

TEST_F(OptionsTest, MissingFileGivesTheDefaultsOfTheIndex) {
    const IniFile ini(file());
    using namespace options;
    EXPECT_TRUE(Read(ini, ScreenLeftTop));
    EXPECT_FALSE(Read(ini, ScreenLeftBottom) || Read(ini, ScreenRightBottom) ||
                 Read(ini, ScreenRightTop));
    EXPECT_EQ(Read(ini, LengthItems), 50);
    EXPECT_EQ(Read(ini, LengthExAcItems), 30);
    EXPECT_EQ(Read(ini, MouseButton), 1);
    EXPECT_EQ(Read(ini, HotKeySelect), 0);
    EXPECT_FALSE(Read(ini, QuickStart) || Read(ini, NewCharsetEnable) || Read(ini, FilterTitle) ||
                 Read(ini, MenuNotSorted));
    EXPECT_TRUE(Read(ini, HotKey) && Read(ini, EditNameUrl) && Read(ini, SplashWindowVisible) &&
                Read(ini, AddExecuted) && Read(ini, SearchSystemsEnabled));
    EXPECT_EQ(Read(ini, BestLink), 50);
    EXPECT_EQ(Read(ini, Charset), "windows-1251");
    EXPECT_EQ(Read(ini, Mark), kBullet);
    EXPECT_EQ(Read(ini, Insert), 0);
    EXPECT_EQ(Read(ini, SecActiveType), -1);
    EXPECT_EQ(Read(ini, OpenListCountItems), 5);
    EXPECT_EQ(Read(ini, AddRemember), 5);
    EXPECT_EQ(Read(ini, FilterTitleText), "");
    EXPECT_EQ(Read(ini, SecActiveCaption), "");
    EXPECT_EQ(Read(ini, DataFilePath), "");
    EXPECT_EQ(Read(ini, ImagePath), "");
    // Readers that state their own default for a key.
    EXPECT_EQ(Read(ini, LengthItems.withDefault(100)), 100);
    EXPECT_EQ(Read(ini, options::FontSize, 12), 12);
    EXPECT_EQ(Read(ini, options::FontName, "Courier New"), "Courier New");
}

struct ClampCase {
    const char* name;
    options::IntOption option;
    std::optional<std::string> stored; // nothing: key missing
    int expected;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionsClamp : public OptionsTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(OptionsClamp, StoredNumberIsClampedAsTheIndexSays) {
    const ClampCase& c = GetParam();
    std::string bytes = "[" + std::string(c.option.section) + "]\r\n";
    if (c.stored)
        bytes += std::string(c.option.key) + "=" + *c.stored + "\r\n";
    EXPECT_EQ(options::Read(iniWith(bytes), c.option), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Index, OptionsClamp,
    ::testing::Values(ClampCase{"RememberZeroIsOne", options::AddRemember, "0", 1},
                      ClampCase{"RememberFortyIs25", options::AddRemember, "40", 25},
                      ClampCase{"RememberNegativeIsOne", options::AddRemember, "-3", 1},
                      ClampCase{"RememberInRange", options::AddRemember, "25", 25},
                      ClampCase{"RememberNotANumber", options::AddRemember, "many", 5},
                      ClampCase{"RememberMissing", options::AddRemember, std::nullopt, 5},
                      ClampCase{"RecentListAbove15", options::OpenListCountItems, "16", 15},
                      ClampCase{"RecentListBelowZero", options::OpenListCountItems, "-1", 0},
                      ClampCase{"RecentListZeroMeansNone", options::OpenListCountItems, "0", 0},
                      ClampCase{"RecentListHex", options::OpenListCountItems, "0xA", 10},
                      // Kept raw: their readers decide about values out of range.
                      ClampCase{"BestLinkBelowSlider", options::BestLink, "10", 10},
                      ClampCase{"MouseButtonAboveTwo", options::MouseButton, "7", 7},
                      ClampCase{"HotKeySelectUnknown", options::HotKeySelect, "5", 5},
                      ClampCase{"InsertAboveTwo", options::Insert, "3", 3},
                      ClampCase{"LengthAboveSlider", options::LengthItems, "250", 250},
                      ClampCase{"SectionTypeNotANumber", options::SecActiveType, "x", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, EmptyMarkReadsAsTheBulletButEmptyCharsetStaysEmpty) {
    const IniFile ini = iniWith("[setting]\r\nmark=\r\ncharset=\r\n");
    EXPECT_EQ(options::Read(ini, options::Mark), kBullet);
    EXPECT_EQ(options::Read(ini, options::Charset), "");
}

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
    EXPECT_EQ(options::ReadPlacement(ini, 100, 200, 640, 480), GetParam().expected);
}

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
    IniFile ini = iniWith("[setting]\r\nleft=1\r\nmark=*\r\n");
    ASSERT_TRUE(options::WritePlacement(ini, {-5, 30, 800, 600}));
    ASSERT_TRUE(options::Write(ini, options::AddRemember, 7));
    ASSERT_TRUE(options::Write(ini, options::HotKey, false));
    ASSERT_TRUE(options::Write(ini, options::Mark, ""));
    ASSERT_TRUE(options::Write(ini, options::DataFilePath, "/data/links.html"));
    ASSERT_TRUE(options::Write(ini, options::FontCharset, 204));
    EXPECT_EQ(fileBytes(), "[setting]\r\nleft=-5\r\nmark=\r\ntop=30\r\nwidth=800\r\nheight=600\r\n"
                           "hot_key=0\r\n"
                           "[menu]\r\nadd_remember=7\r\n"
                           "[DataFile]\r\nPath=/data/links.html\r\n"
                           "[Text_editor_font]\r\nfont_\xD1\x81harset=204\r\n");
    const IniFile reread(file());
    EXPECT_EQ(options::ReadPlacement(reread, 0, 0, 0, 0), (options::Placement{-5, 30, 800, 600}));
    EXPECT_EQ(options::Read(reread, options::Mark), kBullet);
    EXPECT_EQ(options::Read(reread, options::FontCharset, 0), 204);
}

TEST_F(OptionsTest, WindowsFileFontCharsetIsReadThroughTheSameKey) {
    // Written on Windows: the key's Cyrillic es is the one byte F1.
    const IniFile ini = iniWith("[Text_editor_font]\r\nfont_size=12\r\nfont_name=Courier New\r\n"
                                "font_\xF1harset=204\r\n");
    EXPECT_EQ(options::Read(ini, options::FontCharset, 1), 204);
    EXPECT_EQ(options::Read(ini, options::FontSize, 0), 12);
    EXPECT_EQ(options::Read(ini, options::FontName, ""), "Courier New");
}
