/*
 * Exercises a table of scored links in three ways: saved to and loaded from a file of 1040-byte
 * records, scored by calendar time since the previous use, and aged, sorted and written as uses
 * are registered. The scoring tests share a fixture whose fixed clock and zone make each score
 * computable by hand. A registered use adds points or creates an entry, may age the others,
 * re-sorts the table and on every tenth use saves it. Tests that fill entries() directly skip
 * those steps, and a load has to precede saving where an existing file is to be protected.
 */
#include "core/launcher/best_links_table.h"
#include "core/storage/atomic_file.h"
#include "support/fake_services.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
ino_t varnimoTestInode(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
}
} // namespace
#include <optional>

namespace {
namespace best_links_table_test {

using namespace varnimo;
using launcher::BestEntry;
using launcher::BestLinksTable;

namespace {
std::string repeat(char c, std::size_t n) {
    return std::string(n, c);
}
} // namespace

TEST(BestLinkFile, SaveAndLoadRoundTripAndThreshold) {
    fakes::TempFolder dir;
    BestLinksTable b;
    b.setFileName(dir.path() / "bestlink.dbl");
    b.entries() = {{"a", "/a", 80, 1.0}, {"b", "/b", 55, 2.0}, {"c", "/c", 10, 3.0}};
    ASSERT_TRUE(b.saveEntries());
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "bestlink.dbl"), 3 * 1040u);

    BestLinksTable again;
    again.setFileName(dir.path() / "bestlink.dbl");
    ASSERT_TRUE(again.loadEntries());
    EXPECT_EQ(again.entries(), b.entries());
    EXPECT_EQ(again.bestCount(), 2);
    // Changing the threshold recounts at once and drops nothing: of 80, 55 and 10 only 80 reaches
    // 75, yet three entries stay. Under the default threshold 55 counted as well.
    again.setThreshold(75);
    EXPECT_EQ(again.bestCount(), 1);
    EXPECT_EQ(again.entries().size(), 3u);
    EXPECT_EQ(again.getEntry(1).link, "/b");
}

TEST(BestLinkFile, PartialLastRecordKeepsTheRecordsBeforeIt) {
    fakes::TempFolder dir;
    const auto file = dir.path() / "bestlink.dbl";
    // Two whole records and 500 stray bytes make 2580 bytes. The tail is shorter than a record, so
    // loading has to stop after the second entry and still report success.
    std::string bytes = format::encodeBestLinkRecord({"a", "/a", 60, 1}) +
                        format::encodeBestLinkRecord({"b", "/b", 51, 1}) + repeat('\x07', 500);
    // The result is false on success here; the load below depends on the file having been written.
    ASSERT_FALSE(storage::writeFileAtomically(file, bytes));
    BestLinksTable b;
    b.setFileName(file);
    ASSERT_TRUE(b.loadEntries());
    ASSERT_EQ(b.entries().size(), 2u);
    EXPECT_EQ(b.entries()[1].caption, "b");
}

TEST(BestLinkFile, UnreadableFileIsNeverOverwrittenByAnEmptyTable) {
    fakes::TempFolder dir;
    const auto file = dir.path() / "bestlink.dbl";
    std::filesystem::create_directory(file); // exists, but cannot be read as a file
    BestLinksTable b;
    b.setFileName(file);
    EXPECT_FALSE(b.loadEntries());
    // The table is empty after the failed load, so a save that went ahead would put nothing in the
    // place of whatever is there. The failed load therefore has to block later saves too.
    EXPECT_FALSE(b.saveEntries());
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(BestLinkFile, EmptyTableSavesEmptyFileAndDeleteAllRemovesIt) {
    fakes::TempFolder dir;
    const auto file = dir.path() / "bestlink.dbl";
    BestLinksTable b;
    b.setFileName(file);
    ASSERT_TRUE(b.saveEntries());
    EXPECT_EQ(storage::readWholeFile(file), "");
    b.entries().push_back({"a", "/a", 60, 1});
    // entries() hands out the vector itself, so a pushed entry is not counted until countBest()
    // runs. The score of 60 makes the count 1 first, which gives the zero after deleteAll() a
    // meaning.
    b.countBest();
    b.deleteAll();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(b.entries().empty());
    EXPECT_EQ(b.bestCount(), 0);
}

namespace {

using std::chrono::system_clock;

// Local time is what the file stores; each test names its zone so no result depends on the
// machine's.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid once setenv has replaced the variable.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // An unset TZ and an empty one mean different zones, so a variable that was not there is
    // removed again instead of being set to "". Nested objects must end in reverse order, as
    // scopes do, for each to restore the zone it found.
    ~TimeZone() {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // A copy would restore the old zone a second time, possibly in the middle of another test.
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> m_old;
};

// The arguments are UTC, whatever TZ says. Under a zone other than UTC the stored local time
// therefore differs from the hour written in the call.
system_clock::time_point at(int y, unsigned m, unsigned d, int hour = 0, int minute = 0) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute};
}

class BestLinkScore : public ::testing::Test {
protected:
    BestLinkScore() {
        m_best.setClock(&m_clock);
        m_best.setFileName(m_dir.path() / "bestlink.dbl");
    }
    // Without a time the clock stays where it was, so repeated calls count as uses at the same
    // moment and add 1 point each.
    void use(const std::string& caption, const std::string& link,
             std::optional<system_clock::time_point> when = std::nullopt) {
        if (when)
            m_clock.time = *when;
        m_best.registerUse({caption, link});
    }
    std::int16_t scoreOf(const std::string& caption) const {
        for (const BestEntry& e : m_best.entries())
            if (e.caption == caption)
                return e.score;
        // Stands for a missing entry. It cannot be mistaken for a score here, since entries that
        // age to zero or below are dropped.
        return -999;
    }
    std::vector<std::pair<std::string, int>> table() const {
        std::vector<std::pair<std::string, int>> out;
        for (const BestEntry& e : m_best.entries())
            out.emplace_back(e.caption, e.score);
        return out;
    }

    // Members are destroyed in reverse order: the table goes before the clock it was given a
    // pointer to, and the zone is restored last.
    TimeZone m_utc{"UTC"};
    fakes::TempFolder m_dir;
    fakes::FixedClock m_clock;
    BestLinksTable m_best;
};

} // namespace

TEST(BestLinkTime, DaysSince30December1899InLocalTime) {
    TimeZone utc("UTC");
    EXPECT_DOUBLE_EQ(launcher::toDateTime(at(1899, 12, 30)), 0.0);
    EXPECT_DOUBLE_EQ(launcher::toDateTime(at(1900, 1, 1)), 2.0);
    EXPECT_DOUBLE_EQ(launcher::toDateTime(at(2024, 3, 15, 18)), 45366.75);
    // The whole part is the day and the fraction is the time of day, even below zero: day -1 at
    // 6:00 is -1 and 0.25 written as -1.25. Plain subtraction from the zero date would give -0.75.
    EXPECT_DOUBLE_EQ(launcher::toDateTime(at(1899, 12, 29, 6)), -1.25); // time still counts forward
    {
        // In a POSIX zone string the number is what must be added to local time to reach UTC,
        // hence the minus for a zone east of it.
        TimeZone east("XYZ-3"); // three hours ahead: 22:00 UTC is 01:00 of the next day
        EXPECT_DOUBLE_EQ(launcher::toDateTime(at(2024, 3, 15, 22)), 45367.0 + 1.0 / 24);
        EXPECT_EQ(launcher::fromDateTime(45367.0 + 1.0 / 24), at(2024, 3, 15, 22));
    }
    // A double near 45000 days moves in steps of about 0.6 microseconds, so exact equality after
    // the round trip needs the way back to round to the millisecond.
    const auto withMs = at(2024, 2, 29, 23, 59) + std::chrono::milliseconds(59'123);
    EXPECT_EQ(launcher::fromDateTime(launcher::toDateTime(withMs)), withMs);
    // NaN and values far outside the clock's range have no time point to convert to; both come
    // back as the epoch.
    EXPECT_EQ(launcher::fromDateTime(std::nan("")), system_clock::time_point{});
    EXPECT_EQ(launcher::fromDateTime(1e300), system_clock::time_point{});
}

TEST_F(BestLinkScore, OneUseADayOverFourDaysReachesTheDefaultThreshold) {
    // A new entry starts at 8 and a use on another day of the same month adds 16: 8, 24, 40, 56.
    // The default threshold thus lies above 40 and no higher than 56.
    const int expected[] = {8, 24, 40, 56};
    const int bestCount[] = {0, 0, 0, 1};
    for (unsigned day = 1; day <= 4; ++day) {
        SCOPED_TRACE(day);
        use("Notes", "/home/u/notes.txt", at(2024, 5, day, 9 + static_cast<int>(day)));
        EXPECT_EQ(scoreOf("Notes"), expected[day - 1]);
        EXPECT_EQ(m_best.bestCount(), bestCount[day - 1]);
    }
    EXPECT_DOUBLE_EQ(m_best.entries()[0].lastUse, launcher::toDateTime(at(2024, 5, 4, 13)));
}

TEST_F(BestLinkScore, PointsDependOnTheTimeSinceThePreviousUse) {
    struct Row {
        const char* what;
        system_clock::time_point previous, now;
        int points;
    };
    // Calendar fields decide, not only the elapsed time. Within one hour of one day 29 minutes
    // give 1 point and 30 give 4, but 10:50 to 11:05 also gives 4 because the hour changed.
    // Another day of the same month gives 16, even 15 minutes later across midnight, while April
    // 30 to May 1 gives 4 because the month changed.
    const Row rows[] = {
        {"same hour, 29 minutes", at(2024, 5, 7, 10, 0), at(2024, 5, 7, 10, 29), 1},
        {"same hour, 30 minutes", at(2024, 5, 7, 10, 0), at(2024, 5, 7, 10, 30), 4},
        {"10:50 then 11:05", at(2024, 5, 7, 10, 50), at(2024, 5, 7, 11, 5), 4},
        {"same moment", at(2024, 5, 7, 10, 50), at(2024, 5, 7, 10, 50), 1},
        {"next day, same month", at(2024, 5, 7, 23, 50), at(2024, 5, 8, 0, 5), 16},
        {"same day of the next month", at(2024, 5, 7, 10, 0), at(2024, 6, 7, 10, 0), 4},
        {"same date a year later", at(2024, 5, 7, 10, 0), at(2025, 5, 7, 10, 0), 4},
        {"last day to first day of the month", at(2024, 4, 30, 10), at(2024, 5, 1, 10), 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh table for each row keeps the scores apart. Two uses stay below the tenth that
        // would write, so no file name is needed.
        BestLinksTable b;
        b.setClock(&m_clock);
        m_clock.time = row.previous;
        b.registerUse({"a", "/a"});
        m_clock.time = row.now;
        b.registerUse({"a", "/a"});
        ASSERT_EQ(b.entries().size(), 1u);
        // The first use creates the entry with 8 points and only the second earns the row's
        // points, so "next day" ends at 24.
        EXPECT_EQ(b.entries()[0].score, 8 + row.points);
    }
}

TEST_F(BestLinkScore, ABrokenLastUseCountsAsAnotherMonthAndScoresDoNotWrap) {
    m_clock.time = at(2024, 5, 7, 10);
    // The top entry was last used at the clock's present moment, so each use is worth 1 point:
    // 32766 becomes 32767, the largest 16-bit score, and the next use must stay there instead of
    // wrapping to -32768.
    m_best.entries() = {{"nan", "/n", 20, std::nan("")},
                        {"top", "/t", 32766, launcher::toDateTime(at(2024, 5, 7, 10))}};
    EXPECT_EQ(m_best.scoreIncrement(m_best.entries()[0]), 4);
    m_best.registerUse({"top", "/t"});
    EXPECT_EQ(scoreOf("top"), 32767);
    m_best.registerUse({"top", "/t"});
    EXPECT_EQ(scoreOf("top"), 32767);
}

TEST_F(BestLinkScore, EverySecondNewEntryAgesTheOthersUntilTheyDropOut) {
    m_clock.time = at(2024, 5, 7, 10);
    use("A", "/a");
    use("B", "/b"); // second new entry: A ages
    EXPECT_EQ(table(), (std::vector<std::pair<std::string, int>>{{"B", 8}, {"A", 5}}));
    use("C", "/c");
    // The fourth new entry ages the others by 3 again: A goes from 5 to 2, while B and C go from 8
    // to 5. The fifth, E, ages nothing.
    use("D", "/d");
    EXPECT_EQ(scoreOf("A"), 2);
    use("E", "/e");
    EXPECT_EQ(scoreOf("A"), 2);
    use("F", "/f"); // A falls to -1 and goes
    // D and E are at 5 after one ageing, B and C at 2 after two. C stands before B because the
    // sort does not keep the order of equal scores.
    EXPECT_EQ(table(), (std::vector<std::pair<std::string, int>>{
                           {"F", 8}, {"D", 5}, {"E", 5}, {"C", 2}, {"B", 2}}));
}

TEST_F(BestLinkScore, AnEntryAtExactlyZeroGoes) {
    m_clock.time = at(2024, 5, 7, 10);
    // An entry put in directly is not counted as new, so "new 1" is the first and "new 2" the
    // second, which triggers the ageing.
    m_best.entries() = {{"old", "/old", 3, launcher::toDateTime(at(2024, 1, 1))}};
    use("new 1", "/1");
    use("new 2", "/2"); // old: 3 - 3 = 0
    EXPECT_EQ(table(), (std::vector<std::pair<std::string, int>>{{"new 2", 8}, {"new 1", 5}}));
}

TEST_F(BestLinkScore, NamesMatchIgnoringCaseAndBlanksAndKeepTheFirstCaption) {
    m_clock.time = at(2024, 5, 7, 10);
    use("Notes", "/Home/U/Notes.TXT");
    use("  NOTES\t", " /home/u/notes.txt  ");
    ASSERT_EQ(m_best.entries().size(), 1u);
    EXPECT_EQ(m_best.entries()[0].caption, "Notes");
    EXPECT_EQ(m_best.entries()[0].link, "/Home/U/Notes.TXT");
    // Both calls happen at the same moment, so the match adds 1 point to the initial 8.
    EXPECT_EQ(m_best.entries()[0].score, 9);
    use("Notes", "/home/u/other.txt"); // another target: another entry
    EXPECT_EQ(m_best.entries().size(), 2u);
}

TEST(BestLinkSort, ShellSortOrderForEqualScores) {
    struct Row {
        std::vector<int> scores; // captions are "a", "b", ... in this order
        std::string order;
    };
    // The first row's order is what a pass over places two apart produces: a1, c3, e3 become c3,
    // e3, a1, while b3 and d2 stay, giving c b e d a, already in falling order. Replacing the
    // algorithm with another sort would change which of two equal entries comes first.
    const Row rows[] = {
        {{1, 3, 3, 2, 3}, "cbeda"}, // a stable sort would give "bceda"
        {{5, 5, 9, 5}, "cbad"},     {{2, 2, 2}, "abc"}, {{1, 2}, "ba"}, {{7}, "a"}, {{}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.order);
        std::vector<BestEntry> table;
        for (std::size_t i = 0; i < row.scores.size(); ++i)
            table.push_back({std::string(1, static_cast<char>('a' + i)), "/",
                             static_cast<std::int16_t>(row.scores[i]), 0});
        BestLinksTable::sortByScore(table);
        std::string order;
        for (const BestEntry& e : table)
            order += e.caption;
        EXPECT_EQ(order, row.order);
    }
}

TEST_F(BestLinkScore, TheFileIsWrittenOnEveryTenthUse) {
    const auto file = m_dir.path() / "bestlink.dbl";
    m_clock.time = at(2024, 5, 7, 10);
    for (int i = 1; i <= 9; ++i)
        use("a", "/a");
    EXPECT_FALSE(std::filesystem::exists(file));
    use("a", "/a");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 1040u);

    // This is use 11, and b is not in the file until use 20 writes it, so the file size shows
    // exactly when a write happens.
    use("b", "/b");
    for (int i = 12; i <= 19; ++i)
        use("a", "/a");
    EXPECT_EQ(std::filesystem::file_size(file), 1040u);
    use("a", "/a");
    EXPECT_EQ(std::filesystem::file_size(file), 2 * 1040u);

    // A save in between starts the count again.
    for (int i = 0; i < 5; ++i)
        use("a", "/a");
    ASSERT_TRUE(m_best.saveEntries());
    // After the save, c and eight uses of a make nine. Had the count not restarted, the five uses
    // before the save would have brought the write forward to the fifth use here, and c would
    // already be in the file.
    use("c", "/c");
    for (int i = 0; i < 8; ++i)
        use("a", "/a");
    EXPECT_EQ(std::filesystem::file_size(file), 2 * 1040u);
    use("a", "/a");
    EXPECT_EQ(std::filesystem::file_size(file), 3 * 1040u);
}

TEST_F(BestLinkScore, LongCaptionsThroughTheFile) {
    m_clock.time = at(2024, 5, 7, 10);
    std::string c300, c600;
    // The alphabet runs on across both strings, and joining them below makes c600 begin with all
    // of c300. The two captions differ only in length, yet must remain separate entries.
    for (std::size_t i = 0; i < 600; ++i)
        (i < 300 ? c300 : c600).push_back(static_cast<char>('a' + i % 26));
    c600 = c300 + c600;
    use(c300, "/300");
    use(c600, "/600");
    ASSERT_TRUE(m_best.saveEntries());

    BestLinksTable again;
    again.setFileName(m_dir.path() / "bestlink.dbl");
    ASSERT_TRUE(again.loadEntries());
    ASSERT_EQ(again.entries().size(), 2u);
    // c600 is the second new entry, so c300 has aged to 5 and c600 leads with 8. The table in
    // memory keeps the full captions; the file holds 510 bytes of each.
    EXPECT_EQ(again.getEntry(0).caption, c600.substr(0, 510));
    EXPECT_EQ(again.getEntry(1).caption, c300);
    EXPECT_EQ(again.entries()[1].lastUse, launcher::toDateTime(m_clock.time));
}

TEST_F(BestLinkScore, UsesAfterAnUnreadableFileNeverReplaceIt) {
    const auto file = m_dir.path() / "bestlink.dbl";
    std::filesystem::create_directory(file);
    EXPECT_FALSE(m_best.loadEntries());
    m_clock.time = at(2024, 5, 7, 10);
    for (int i = 0; i < 10; ++i)
        use("a", "/a");
    EXPECT_TRUE(std::filesystem::is_directory(file));
    // The tenth use is the one that would write. The refused write must not cost any points: 8 for
    // the first use and 1 for each of the nine that follow.
    EXPECT_EQ(scoreOf("a"), 8 + 9);
}

TEST(BestLinkClock, WithoutAClockTheSystemTimeIsUsed) {
    TimeZone utc("UTC");
    BestLinksTable b;
    // The real clock cannot be predicted, so the stored time is enclosed between two readings.
    // Equality is allowed because the three may fall on the same value.
    const double before = launcher::toDateTime(system_clock::now());
    b.registerUse({"a", "/a"});
    const double after = launcher::toDateTime(system_clock::now());
    ASSERT_EQ(b.entries().size(), 1u);
    EXPECT_GE(b.entries()[0].lastUse, before);
    EXPECT_LE(b.entries()[0].lastUse, after);
}

TEST(BestLinkFile, AnUnchangedTableIsNotWrittenAgain) {
    fakes::TempFolder dir;
    const auto file = dir.path() / "bestlink.dbl";
    // A missing file gives 0, so a vanished file shows up as a changed number instead of failing
    // in stat.
    auto inode = [&] { return std::filesystem::exists(file) ? varnimoTestInode(file) : ino_t{0}; };
    BestLinksTable b;
    b.setFileName(file);
    b.entries().push_back({"a", "/a", 60, 1});
    ASSERT_TRUE(b.saveEntries());
    const auto first = inode();
    ASSERT_TRUE(b.saveEntries());
    EXPECT_EQ(inode(), first); // an atomic write would have made a new file
    b.entries()[0].score = 61;
    ASSERT_TRUE(b.saveEntries());
    EXPECT_NE(inode(), first);
    // The table still equals what was last saved, so comparing contents alone would skip this
    // write; the save also has to notice that the file is missing.
    std::filesystem::remove(file); // gone behind its back: written again
    ASSERT_TRUE(b.saveEntries());
    EXPECT_TRUE(std::filesystem::exists(file));
}

} // namespace best_links_table_test
} // namespace
