/*
 * Checks the table of best links and its file, a plain run of fixed-size records without a header.
 * One half looks at single records as bytes, the other saves and loads whole tables in a temporary
 * folder. SetFileName() comes before each load or save, and the cases cover cut-off, unreadable
 * and empty files.
 */
#include "common/atomic_file.h"
#include "menu/best_link.h"
#include "platform/fake/fake_services.h"

#include <gtest/gtest.h>

using namespace varnimo;
using menu::BestEntry;
using menu::TBestLink;

namespace {
std::string repeat(char c, std::size_t n) { return std::string(n, c); }
} // namespace

TEST(BestLinkFile, RecordLayoutIsByteExact) {
    BestEntry e{"Caption", "/home/u/a.txt", 300, 45000.5};
    std::string r = TBestLink::EncodeRecord(e);
    // The two texts take two halves of 256 bytes each, a length byte and up to 255 characters,
    // which makes 1024; the last 16 bytes hold the two numbers.
    ASSERT_EQ(r.size(), 1040u);
    EXPECT_EQ(r[0], 7);
    EXPECT_EQ(r.substr(1, 7), "Caption");
    EXPECT_EQ(r[256], 0); // empty second half
    EXPECT_EQ(static_cast<unsigned char>(r[512]), 13);
    EXPECT_EQ(r.substr(513, 13), "/home/u/a.txt");
    // 300 is 0x012C, so the low byte 0x2C comes first and 0x01 second.
    EXPECT_EQ(static_cast<unsigned char>(r[1024]), 300 & 0xFF); // little-endian 300
    EXPECT_EQ(static_cast<unsigned char>(r[1025]), 300 >> 8);
    EXPECT_EQ(r.substr(1026, 6), std::string(6, '\0'));
    EXPECT_EQ(TBestLink::DecodeRecord(r.data()), e);
}

TEST(BestLinkFile, LongTextsSplitIntoHalvesAndLoseBeyond510) {
    struct Row {
        std::size_t length;
        std::size_t kept;
    };
    // Two halves of 255 characters hold 510. A text of 300 splits into 255 and 45, and one of 600
    // loses its last 90.
    for (Row row : {Row{255, 255}, Row{300, 300}, Row{510, 510}, Row{600, 510}}) {
        SCOPED_TRACE(row.length);
        std::string text;
        for (std::size_t i = 0; i < row.length; ++i)
            text.push_back(static_cast<char>('a' + i % 26));
        BestEntry e{text, "x", 1, 0};
        BestEntry back = TBestLink::DecodeRecord(TBestLink::EncodeRecord(e).data());
        EXPECT_EQ(back.Caption, text.substr(0, row.kept));
    }
}

TEST(BestLinkFile, SaveAndLoadRoundTripAndThreshold) {
    platform::fake::TempFolder dir;
    TBestLink b;
    b.SetFileName(dir.path() / "bestlink.dbl");
    b.entries() = {{"a", "/a", 80, 1.0}, {"b", "/b", 55, 2.0}, {"c", "/c", 10, 3.0}};
    ASSERT_TRUE(b.SaveEntries());
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "bestlink.dbl"), 3 * 1040u);

    TBestLink again;
    again.SetFileName(dir.path() / "bestlink.dbl");
    ASSERT_TRUE(again.LoadEntries());
    EXPECT_EQ(again.entries(), b.entries());
    // At the default threshold 80 and 55 count and 10 does not; at 75 only 80 is left. The
    // threshold changes the count, not the table.
    EXPECT_EQ(again.bestCount(), 2);
    again.SetThreshold(75);
    EXPECT_EQ(again.bestCount(), 1);
    EXPECT_EQ(again.entries().size(), 3u);
    EXPECT_EQ(again.GetEntry(1).Link, "/b");
}

TEST(BestLinkFile, PartialLastRecordKeepsTheRecordsBeforeIt) {
    platform::fake::TempFolder dir;
    const auto file = dir.path() / "bestlink.dbl";
    // The file has 2580 bytes: two records of 1040 and 500 bytes of a third, which loading drops
    // without failing.
    std::string bytes = TBestLink::EncodeRecord({"a", "/a", 60, 1}) +
                        TBestLink::EncodeRecord({"b", "/b", 51, 1}) + repeat('\x07', 500);
    ASSERT_FALSE(common::WriteFileAtomically(file, bytes));
    TBestLink b;
    b.SetFileName(file);
    ASSERT_TRUE(b.LoadEntries());
    ASSERT_EQ(b.entries().size(), 2u);
    EXPECT_EQ(b.entries()[1].Caption, "b");
}

TEST(BestLinkFile, UnreadableFileIsNeverOverwrittenByAnEmptyTable) {
    platform::fake::TempFolder dir;
    const auto file = dir.path() / "bestlink.dbl";
    std::filesystem::create_directory(file); // exists, but cannot be read as a file
    TBestLink b;
    b.SetFileName(file);
    EXPECT_FALSE(b.LoadEntries());
    // After the failed load the table is empty, and saving it has to be refused.
    EXPECT_FALSE(b.SaveEntries());
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(BestLinkFile, EmptyTableSavesEmptyFileAndDeleteAllRemovesIt) {
    platform::fake::TempFolder dir;
    const auto file = dir.path() / "bestlink.dbl";
    TBestLink b;
    b.SetFileName(file);
    // No load came before this save, and a missing file does not block it.
    ASSERT_TRUE(b.SaveEntries());
    EXPECT_EQ(common::ReadWholeFile(file), "");
    b.entries().push_back({"a", "/a", 60, 1});
    // The entry was added directly to the table, so the count is brought up to date before
    // DeleteAll() has to reset it.
    b.CountBest();
    b.DeleteAll();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(b.entries().empty());
    EXPECT_EQ(b.bestCount(), 0);
}
