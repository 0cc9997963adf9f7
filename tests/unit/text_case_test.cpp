/*
 * Pins the case folding, searching, counting and trimming of text that may be UTF-8 or single
 * Windows-1251 bytes. Which of the two applies is decided from the bytes, as no call passes an
 * encoding.
 */
#include "core/text/text_case.h"

#include <gtest/gtest.h>

namespace {
namespace text_case_test {

using namespace varnimo::text;

TEST(TextCase, FoldsAsciiAndCyrillicInUtf8) {
    EXPECT_EQ(lowerCase("HTTP://WWW.Example.COM"), "http://www.example.com");
    EXPECT_EQ(lowerCase("ПРИВЕТ Ёж"), "привет ёж");
    EXPECT_EQ(upperCase("привет ёж ґ"), "ПРИВЕТ ЁЖ Ґ");
    EXPECT_TRUE(sameText("Раздел", "РАЗДЕЛ"));
    EXPECT_FALSE(sameText("Раздел", "Разде"));
}

TEST(TextCase, FoldsWindows1251BytesOutsideUtf8) {
    // "ÀÁ" in Windows-1251 is "АБ": bytes C0 C1 are not a valid UTF-8 sequence.
    EXPECT_EQ(lowerCase("\xC0\xC1z"), "\xE0\xE1z");
    // This letter lies apart from the main alphabet: C0 to E0 adds 0x20, but A8 to B8 adds only
    // 0x10.
    EXPECT_EQ(lowerCase("\xA8"), "\xB8"); // Ё -> ё
    EXPECT_EQ(upperCase("\xE0\xB8"), "\xC0\xA8");
}

TEST(TextCase, KeepsOtherTextAndLength) {
    const std::string mixed = "Grüße €5 日本";
    // Folding must not change the byte length, so byte positions stay valid.
    EXPECT_EQ(lowerCase(mixed).size(), mixed.size());
    EXPECT_EQ(lowerCase("ÄÖ"), "ÄÖ"); // only ASCII and Cyrillic fold
    // The result is a byte index.
    EXPECT_EQ(findText("C:\\Program FILES\\x", "files"), 11u);
    EXPECT_EQ(findText("abc", "d"), std::string::npos);
}

TEST(TextLength, CountsCharactersNotBytes) {
    EXPECT_EQ(charCount("abc"), 3u);
    EXPECT_EQ(charCount("Раздел"), 6u);
    EXPECT_EQ(charCount("\xC0\xC1"), 2u); // Windows-1251 bytes count one each
    // Two characters, four bytes; a cut never splits a letter.
    EXPECT_EQ(leftChars("Раздел", 2), "Ра");
    EXPECT_EQ(leftChars("ab", 5), "ab");
}

TEST(TextTrim, DropsBlanksAndControlCharactersAtBothEnds) {
    struct Row {
        const char* in;
        const char* out;
    };
    const Row rows[] = {{"  /home/a b.png \t\r\n", "/home/a b.png"},
                        {"", ""},
                        {" \t ", ""},
                        {"x", "x"},
                        {"\x01x y\x1f", "x y"}};
    for (const Row& r : rows)
        EXPECT_EQ(varnimo::text::trim(r.in), r.out) << r.in;
}

} // namespace text_case_test
} // namespace
