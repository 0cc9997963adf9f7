/*
 * Checks how IniText reads and edits INI text, and how parseIniInteger turns a stored string into
 * a number. The reading rules are tables: a row is one text with one lookup, or one stored string
 * with one number, so a new rule is a new row. The tests after them compare the contents of a
 * section for very large inputs, and then drive a single IniText through a chain of edits in which
 * each step starts from the text the step before left. There toBytes is compared in full, so line
 * breaks and the order of lines count as well as values.
 */
#include "core/format/ini_text.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace ini_text_test {

using namespace varnimo;
using format::IniText;

namespace {

struct ParseCase {
    // Becomes the last part of the test's name, so GoogleTest needs it unique within the table and
    // made of letters, digits and underscores.
    const char* name;
    // A std::string and not a char pointer, so that a row can hold a NUL byte in the middle.
    std::string bytes;
    const char* section;
    const char* key;
    std::optional<std::string> value; // nothing: the key does not exist
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside ParseCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class IniTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(IniTextParse, FindsTheValueAProfileReaderWould) {
    const ParseCase& c = GetParam();
    const IniText ini = IniText::parse(c.bytes);
    const std::string* value = ini.find(c.section, c.key);
    // The pointer tells a missing key from an empty value: "hist=" must give a pointer to an empty
    // string, ";k=v" a null one.
    EXPECT_EQ(value != nullptr, c.value.has_value());
    EXPECT_EQ(value != nullptr ? *value : "<default>", c.value.value_or("<default>"));
}

// A break is \r\n, \n or \r. In "[s]\n\ra=1" the \n ends the header and the \r ends an empty line,
// so a=1 is still found. "[s]x]tail" opens section s, as the first bracket closes the name. "[t"
// opens nothing, so the k=v after it still belongs to s. The NUL row gives its length, because a
// plain literal would stop at the NUL: 5 bytes of header line, 5 of k=a\0b and 2 of break make 12.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniTextParse,
    ::testing::Values(
        ParseCase{"CrLf", "[s]\r\na=1\r\nb=2\r\n", "s", "b", "2"},
        ParseCase{"LfOnly", "[s]\na=1\nb=2\n", "s", "b", "2"},
        ParseCase{"CrOnly", "[s]\ra=1\rb=2", "s", "b", "2"},
        ParseCase{"LfCrIsTwoBreaks", "[s]\n\ra=1", "s", "a", "1"},
        ParseCase{"NoBreakAtEnd", "[s]\r\nlast=end", "s", "last", "end"},
        ParseCase{"BlanksAroundKeyAndValue", "[s]\r\n \t key \t= \t v w \t\r\n", "s", "key", "v w"},
        ParseCase{"SplitAtFirstEquals", "[s]\r\nq=a=b==c\r\n", "s", "q", "a=b==c"},
        ParseCase{"EmptyValue", "[s]\r\nhist=\r\n", "s", "hist", ""},
        ParseCase{"IndentedHeader", "  [s]\r\nk=v\r\n", "s", "k", "v"},
        ParseCase{"HeaderEndsAtFirstBracket", "[s]x]tail\r\nk=v\r\n", "s", "k", "v"},
        ParseCase{"HeaderWithoutBracketIsALine", "[s]\r\n[t\r\nk=v\r\n", "s", "k", "v"},
        ParseCase{"CommentIsNoKey", "[s]\r\n;k=v\r\n", "s", ";k", std::nullopt},
        ParseCase{"LineWithoutEqualsIsNoKey", "[s]\r\njust text\r\n", "s", "just text",
                  std::nullopt},
        ParseCase{"EmptyKeyIsNoKey", "[s]\r\n=v\r\n", "s", "", std::nullopt},
        ParseCase{"LinesBeforeFirstSectionAreNoKeys", "k=v\r\n[s]\r\n", "", "k", std::nullopt},
        ParseCase{"FirstOfRepeatedKeys", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
        ParseCase{"FirstOfRepeatedSections", "[s]\r\nk=1\r\n[S]\r\nk=2\r\n", "s", "k", "1"},
        ParseCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", "v"},
        ParseCase{"NulBytesKept", std::string("[s]\r\nk=a\0b\r\n", 12), "s", "k",
                  std::string("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntegerCase {
    const char* name;
    const char* stored;
    int expected; // 777 is the default passed in
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << c.name;
}

class IniTextInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniTextInteger, ReadsDecimalAndHexOrGivesTheDefault) {
    // No row expects 777 as a number that was really stored, so 777 in a row means that the text
    // was refused.
    EXPECT_EQ(format::parseIniInteger(GetParam().stored).value_or(777), GetParam().expected);
}

// Decimal takes a sign and reaches exactly to the limits of int: 2147483647 is read, 2147483648
// gives the default. Hex takes no sign and is read as 32 bits, so 0xFFFFFFFF is -1, while a ninth
// digit is refused and not cut off. The smallest int is written as a subtraction because
// 2147483648 alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Values, IniTextInteger,
    ::testing::Values(
        IntegerCase{"Plain", "12", 12}, IntegerCase{"Blanks", " \t-7\t ", -7},
        IntegerCase{"PlusSign", "+3", 3}, IntegerCase{"LeadingZeros", "007", 7},
        IntegerCase{"Hex", "0x1F", 31}, IntegerCase{"HexUpperPrefix", "0XfF", 255},
        IntegerCase{"HexAllBitsIsMinusOne", "0xFFFFFFFF", -1},
        IntegerCase{"HexTooLong", "0x100000000", 777}, IntegerCase{"HexWithoutDigits", "0x", 777},
        IntegerCase{"SignedHex", "-0x10", 777}, IntegerCase{"Largest", "2147483647", 2147483647},
        IntegerCase{"Smallest", "-2147483648", -2147483647 - 1},
        IntegerCase{"Overflow", "2147483648", 777}, IntegerCase{"Underflow", "-2147483649", 777},
        IntegerCase{"HugeDigits", "99999999999999999999999", 777}, IntegerCase{"Empty", "", 777},
        IntegerCase{"TrailingLetters", "12abc", 777}, IntegerCase{"InnerBlank", "1 2", 777},
        IntegerCase{"SignOnly", "-", 777}, IntegerCase{"Word", "true", 777}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Lines by the hundred thousand, and a line of a megabyte, read as their short forms do.
TEST(IniText, PathologicalShapesReadLikeTheirShortForms) {
    std::string brackets;
    std::string sameKey = "[s]\n";
    for (int i = 0; i < 100000; ++i) {
        // No bracket closes on its own line. A search for "]" that ran past the line end would
        // cross the rest of the text once for each of these lines, and would take the final [s]
        // for its own.
        brackets += "[\r\n";
        // The values count up from 0, so the one entry expected below, k with "0", can only come
        // from the first line.
        sameKey += "k=" + std::to_string(i) + "\n";
    }
    const std::string longValue(1 << 20, 'v');
    const struct {
        std::string text;
        std::vector<std::pair<std::string, std::string>> values;
    } cases[] = {
        {brackets + "[s]\nk=v\n", {{"k", "v"}}},
        {sameKey, {{"k", "0"}}},
        {"[s]\nk=" + longValue, {{"k", longValue}}},
    };
    for (const auto& c : cases) {
        const IniText ini = IniText::parse(c.text);
        EXPECT_EQ(ini.sectionNames(), std::vector<std::string>{"s"});
        // Compares the complete list, so a repeated key listed twice would fail even with the
        // right first value.
        EXPECT_EQ(ini.sectionValues("s"), c.values);
    }
}

// The file behind the text is written only when an edit says it changed something.
TEST(IniText, AnEditSaysWhetherItChangedTheText) {
    // One object goes through all the rows, so their order matters: "after" is the text built up
    // so far, and a refused row has to repeat the text of the row before it.
    IniText ini = IniText::parse("[s]\r\nk=v\r\n");
    const struct {
        const char* section;
        const char* key;
        const char* value;
        bool changed;
        // Empty when the edit is accepted. Accepted is not the same as changed: in the first row
        // S, " k " and " v " match s, k and v once blanks and letter case are set aside, so
        // nothing is written.
        const char* refused;
        const char* after;
    } cases[] = {
        {"S", " k ", " v ", false, "", "[s]\r\nk=v\r\n"},
        {"s", "k", "w", true, "", "[s]\r\nk=w\r\n"},
        {"t", "n", "1", true, "", "[s]\r\nk=w\r\n[t]\r\nn=1\r\n"},
        {"s", "a=b", "v", false, "Invalid key name", "[s]\r\nk=w\r\n[t]\r\nn=1\r\n"},
        {"s]", "k", "v", false, "Invalid section name", "[s]\r\nk=w\r\n[t]\r\nn=1\r\n"},
        {"s", "k", "a\nb", false, "Invalid value: line break", "[s]\r\nk=w\r\n[t]\r\nn=1\r\n"},
        {"s", "k", "\xCA\xEB", false, "Invalid text: not UTF-8", "[s]\r\nk=w\r\n[t]\r\nn=1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + c.value);
        const IniText::Edit edit = ini.writeString(c.section, c.key, c.value);
        EXPECT_EQ(edit.changed, c.changed);
        EXPECT_EQ(edit.refused, c.refused);
        // The same answer must come from the three strings alone, without an IniText, so that a
        // caller can ask before editing.
        EXPECT_EQ(IniText::refusalOf(c.section, c.key, c.value), c.refused);
        EXPECT_EQ(ini.toBytes(), c.after);
    }
    EXPECT_FALSE(ini.deleteKey("s", "missing"));
    EXPECT_TRUE(ini.deleteKey("S", "K"));
    EXPECT_FALSE(ini.eraseSection("none"));
    EXPECT_TRUE(ini.eraseSection("T"));
    // Deleting the last key leaves its header standing, while erasing a section takes the header
    // along with its lines. That is why [s] remains and [t] does not.
    EXPECT_EQ(ini.toBytes(), "[s]\r\n");
}

} // namespace ini_text_test
} // namespace
