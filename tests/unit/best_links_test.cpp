/*
 * Checks the conversion between link entries and their 1040-byte file records, field by field and
 * then for whole files. Each text takes two halves of a length byte and 255 bytes, which limits it
 * to 510 bytes. Most tests encode an entry and decode it again, so expected values come from the
 * text that went in; the layout test also pins the byte positions.
 */
#include "core/format/best_links.h"

#include <gtest/gtest.h>
#include <string>

namespace {
namespace best_links_test {

using namespace varnimo;
using format::BestEntry;

TEST(BestLinkFile, RecordLayoutIsByteExact) {
    BestEntry e{"Caption", "/home/u/a.txt", 300, 45000.5};
    std::string r = format::encodeBestLinkRecord(e);
    ASSERT_EQ(r.size(), 1040u);
    EXPECT_EQ(r[0], 7);
    EXPECT_EQ(r.substr(1, 7), "Caption");
    // The caption's second half starts at 256 with its own length byte, which is 0 because seven
    // characters fit in the first. The link follows in the same form from 512.
    EXPECT_EQ(r[256], 0); // empty second half
    EXPECT_EQ(static_cast<unsigned char>(r[512]), 13);
    EXPECT_EQ(r.substr(513, 13), "/home/u/a.txt");
    EXPECT_EQ(static_cast<unsigned char>(r[1024]), 300 & 0xFF); // little-endian 300
    EXPECT_EQ(static_cast<unsigned char>(r[1025]), 300 >> 8);
    // Six zero bytes bring the 8-byte time to offset 1032, a multiple of 8, and the record to
    // 1040. The time itself is checked by the decoding below.
    EXPECT_EQ(r.substr(1026, 6), std::string(6, '\0'));
    EXPECT_EQ(format::decodeBestLinkRecord(r.data()), e);
}

TEST(BestLinkFile, LongTextsSplitIntoHalvesAndLoseBeyond510) {
    struct Row {
        std::size_t length;
        std::size_t kept;
    };
    // 255 just fills the first half, 300 splits into 255 and 45, 510 fills both, and 600 loses its
    // last 90 bytes.
    for (Row row : {Row{255, 255}, Row{300, 300}, Row{510, 510}, Row{600, 510}}) {
        SCOPED_TRACE(row.length);
        std::string text;
        for (std::size_t i = 0; i < row.length; ++i)
            text.push_back(static_cast<char>('a' + i % 26));
        BestEntry e{text, "x", 1, 0};
        BestEntry back = format::decodeBestLinkRecord(format::encodeBestLinkRecord(e).data());
        EXPECT_EQ(back.caption, text.substr(0, row.kept));
    }
}

TEST(BestLinkFile, NamesAreUtf8AndWindowsRecordsConvert) {
    // A long Cyrillic name (two bytes a letter) is cut before a letter, never inside one.
    std::string name;
    for (int i = 0; i < 300; ++i)
        name += "\xD0\xB6"; // U+0436
    // The single "x" puts the letters at odd offsets. The limit of 510 bytes then falls inside a
    // letter: "x" and 254 letters take 509 bytes, and the next letter would need two more.
    name = "x" + name;
    BestEntry back =
        format::decodeBestLinkRecord(format::encodeBestLinkRecord({name, "/a", 1, 0}).data());
    EXPECT_EQ(back.caption, name.substr(0, 509));

    // A record written on Windows: "Проект" and its path in Windows-1251.
    std::string record = format::encodeBestLinkRecord(
        {"\xCF\xF0\xEE\xE5\xEA\xF2", "C:\\\xCF\xF0\xEE\xE5\xEA\xF2", 52, 0});
    // These bytes are not valid UTF-8, which is how such a record can be told from one written
    // here. Each letter grows from one byte to two.
    back = format::decodeBestLinkRecord(record.data());
    EXPECT_EQ(back.caption, "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82");
    EXPECT_EQ(back.link, "C:\\\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82");
    EXPECT_EQ(back.score, 52);
}

// Whole records in file order; the bytes of a partial one at the end are counted, not read.
TEST(BestLinkFile, WholeRecordsReadAndAPartialOneIsCounted) {
    const std::vector<BestEntry> entries = {{"a", "/a", 60, 1.5}, {"b", "/b", -3, -2.25}};
    const std::string bytes = format::bestLinksBytes(entries);
    ASSERT_EQ(bytes,
              format::encodeBestLinkRecord(entries[0]) + format::encodeBestLinkRecord(entries[1]));
    // No tail, the shortest tail and the longest one that is still not a record.
    for (const std::size_t tail : {std::size_t{0}, std::size_t{1}, std::size_t{1039}}) {
        SCOPED_TRACE(tail);
        const format::BestLinksRead read =
            format::parseBestLinks(bytes + std::string(tail, '\x07'));
        EXPECT_EQ(read.entries, entries);
        EXPECT_EQ(read.ignoredBytes, tail);
    }
    const format::BestLinksRead none = format::parseBestLinks(std::string(1039, 'x'));
    EXPECT_TRUE(none.entries.empty());
    EXPECT_EQ(none.ignoredBytes, 1039u);
    EXPECT_EQ(format::bestLinksBytes({}), "");
}

} // namespace best_links_test
} // namespace
