/*
 * Checks how text of unknown encoding becomes UTF-8: bytes that already form valid UTF-8 pass
 * through, and everything else is converted from Windows-1251. One table of byte strings drives
 * both forms of the conversion, the one that returns a string and the one that returns a view and
 * takes the caller's storage. The later tests walk through byte values one by one, so that the
 * code page conversion, the validator and the case folding have to agree with one another.
 */
#include "core/text/text_encoding.h"

#include "core/text/text_case.h"

#include <gtest/gtest.h>
#include <set>

namespace {
namespace text_encoding_test {

using namespace varnimo::text;

namespace {

struct EncodingCase {
    const char* name;
    std::string bytes;
    bool validUtf8;
    std::string utf8; // what Utf8FromWindowsText gives
};

// GoogleTest finds this through the argument's namespace; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

// Forty bytes are two full blocks of sixteen and eight more, so what follows the run does not
// start on a block boundary.
const std::string kAsciiRun(40, 'a');

class WindowsText : public ::testing::TestWithParam<EncodingCase> {};

} // namespace

TEST_P(WindowsText, ValidUtf8StaysAndAnythingElseIsReadAsWindows1251) {
    const EncodingCase& c = GetParam();
    EXPECT_EQ(isValidUtf8(c.bytes), c.validUtf8);
    EXPECT_EQ(utf8FromWindowsText(c.bytes), c.utf8);
    EXPECT_TRUE(isValidUtf8(c.utf8));

    // Must outlive the view, which may point into it when the bytes had to be converted.
    std::string storage;
    const std::string_view view = utf8FromWindowsText(c.bytes, storage);
    EXPECT_EQ(view, c.utf8);
    // Valid text is handed back without a copy.
    EXPECT_EQ(view.data() == c.bytes.data(), c.validUtf8);
}

// One malformed sequence hands the whole input to Windows-1251: in "ab\xE2\x80" the letters stay
// and the last two bytes become two Cyrillic letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsText,
    ::testing::Values(
        EncodingCase{"Empty", "", true, ""},
        EncodingCase{"Ascii", "<a href=\"C:\\x\">Notes</a>\r\n", true,
                     "<a href=\"C:\\x\">Notes</a>\r\n"},
        EncodingCase{"Utf8Cyrillic", "Привет, Ёж", true, "Привет, Ёж"},
        EncodingCase{"Utf8FourBytesAndLargest", "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", true,
                     "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
        EncodingCase{"Cp1251Cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2, \xA8\xE6", false, "Привет, Ёж"},
        EncodingCase{"Cp1251Bullet", "\x95Mark", false, "•Mark"},
        EncodingCase{"Cp1251Punctuation", "\x93\x96\x97\x94 \x85 \xB9\x31 \x88 \xAB\xBB", false,
                     "“–—” … №1 € «»"},
        // Undefined in Windows-1251: kept as the control character of the same number.
        EncodingCase{"Cp1251Undefined98", "\x98", false, "\xC2\x98"},
        EncodingCase{"OverlongSlash", "\xC0\xAF", false, "АЇ"},
        EncodingCase{"OverlongThreeBytes", "\xE0\x80\xAF", false, "аЂЇ"},
        EncodingCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", false, "рЏїї"},
        EncodingCase{"Surrogate", "\xED\xA0\x80", false, "н\u00A0Ђ"},
        EncodingCase{"AboveLargest", "\xF4\x90\x80\x80", false, "фђЂЂ"},
        EncodingCase{"NoSuchLeadByte", "\xF5\x80\x80\x80", false, "хЂЂЂ"},
        EncodingCase{"LoneContinuation", "\x80", false, "Ђ"},
        EncodingCase{"TruncatedAtEnd", "ab\xE2\x80", false, "abвЂ"},
        EncodingCase{"TruncatedBeforeAscii", "\xD0z", false, "Рz"},
        // Behind ASCII runs longer than the sixteen bytes read at once.
        EncodingCase{"Utf8AfterLongAscii", kAsciiRun + "Я" + kAsciiRun, true,
                     kAsciiRun + "Я" + kAsciiRun},
        EncodingCase{"Cp1251AfterLongAscii", kAsciiRun + "\xDF" + kAsciiRun, false,
                     kAsciiRun + "Я" + kAsciiRun},
        EncodingCase{"TruncatedAfterLongAscii", kAsciiRun + "\xD0", false, kAsciiRun + "Р"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp1251, EveryByteIsOneCharacterOfItsOwn) {
    std::set<std::string> seen;
    for (int b = 0; b < 256; ++b) {
        // Built from a count and a character, so byte 0 gives a string of length one and not an
        // empty one.
        const std::string one = cp1251ToUtf8(std::string(1, static_cast<char>(b)));
        EXPECT_TRUE(isValidUtf8(one)) << b;
        EXPECT_EQ(charCount(one), 1u) << b;
        seen.insert(one);
    }
    // 256 different results mean that no two bytes share a character.
    EXPECT_EQ(seen.size(), 256u);
}

TEST(Cp1251, LettersAgreeWithTheCaseFoldingOfTheCodePage) {
    // The case folding keeps its own byte table of Windows-1251 letters: folding a byte and then
    // converting it must equal converting it and folding the UTF-8 letter.
    for (int b = 0x80; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(cp1251ToUtf8(lowerCase(byte)), lowerCase(cp1251ToUtf8(byte))) << b;
        EXPECT_EQ(cp1251ToUtf8(upperCase(byte)), upperCase(cp1251ToUtf8(byte))) << b;
    }
}

TEST(Cp1251, WholeAlphabet) {
    std::string bytes;
    // 0xC0 to 0xFF are 64 letters in alphabetical order, 32 capitals and then 32 small ones; Ё and
    // ё lie outside this range.
    for (int b = 0xC0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    EXPECT_EQ(cp1251ToUtf8(bytes),
              "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя");
}

TEST(TextEncoding, IsAscii) {
    EXPECT_TRUE(isAscii(""));
    EXPECT_TRUE(isAscii(std::string(100, '\x7F')));
    EXPECT_FALSE(isAscii(kAsciiRun + "\x80"));
    EXPECT_FALSE(isAscii("\xC3\xA9" + kAsciiRun));
}

} // namespace text_encoding_test
} // namespace
