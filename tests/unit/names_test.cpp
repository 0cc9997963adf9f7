#include "core/model/names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace names_test {

using namespace varnimo;
using namespace varnimo::model;
using enum varnimo::model::LinkKind;

TEST(ShortenCaption, Examples) {
    struct Case {
        std::string text;
        std::uint16_t max;
        LinkKind mode;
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
        for (const LinkKind mode : {Undetermined, File, Folder, Website, Email}) {
            EXPECT_EQ(shortenCaption(text, static_cast<std::uint16_t>(text.size()), mode), text);
            EXPECT_EQ(shortenCaption(text, 200, mode), text);
        }
    EXPECT_EQ(shortenCaption("Привет", 6, Website), "Привет"); // 6 characters, 12 bytes
}

TEST(ShortenCaption, ALengthOptionOutsideTheRangeIsClampedNotWrapped) {
    const std::pair<int, std::uint16_t> cases[] = {{-1, 0},        {0, 0},         {40, 40},
                                                   {65535, 65535}, {65536, 65535}, {70000, 65535}};
    for (const auto& [length, limit] : cases)
        EXPECT_EQ(captionLimit(length), limit) << length;
}

TEST(Names, ReplaceAllRepeatsFromTheStart) {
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

TEST(Names, DeleteAndReplaceCharsStopAtTheFirstAbsentCharacter) {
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

TEST(Names, RemoveWordsIgnoresCase) {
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

TEST(Names, PercentDecode) {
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

TEST(Names, CompanionFolderName) {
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

TEST(Names, FirstNonEmptyAndEqualTexts) {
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
}

} // namespace names_test
} // namespace
