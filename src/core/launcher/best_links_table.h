#pragma once

#include "core/format/best_links.h"
#include "core/platform/desktop.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnimo::launcher {

struct LinkUse {
    std::string caption;
    std::string link;
};

using format::BestEntry;

// Local date and time as days since 30 December 1899, the time of day as the fraction (before
// that day the fraction still counts forward from midnight). The inverse gives the epoch for a
// value that is not a date.
double toDateTime(std::chrono::system_clock::time_point time);
std::chrono::system_clock::time_point fromDateTime(double value);

// The table of how often and how recently links were run, and its file "bestlink.dbl".
//
// Every use adds points by how long ago the link was used before; new entries start at 8 and
// every second new entry takes 3 points from all others, so entries that are no longer used
// drop out. The table stays sorted by score, highest first.
//
// File trouble is not reported and never costs the table in memory: a partial record at the end
// of the file is ignored (the whole records before it load), a file that cannot be read leaves
// the table as it was and is then never overwritten, and a failed save keeps the old file.
class BestLinksTable {
public:
    static constexpr std::int16_t kNewEntryScore = 8;
    static constexpr std::int16_t kAgingPoints = 3;
    static constexpr std::uint8_t kUsesPerSave = 10;

    // Where "now" comes from; nullptr (the default) is the system clock. Not owned.
    void setClock(const platform::Clock* clock) { m_clock = clock; }

    void setFileName(const std::filesystem::path& name);
    const std::filesystem::path& fileName() const { return m_fileName; }
    void setThreshold(std::int16_t value);
    std::int16_t threshold() const { return m_threshold; }

    // Reads the whole records of the file; a partial record at the end is ignored so the
    // readable entries before it survive. Returns false when the file cannot be read, and
    // then keeps the file from being overwritten by an empty table at the next save.
    bool loadEntries();
    // Writes the table atomically. Returns false when the file could not be written; the
    // old file then stays as it was.
    bool saveEntries();
    void deleteAll();
    void countBest();

    // Counts one use of a link; names and targets match ignoring letter case and blanks at both
    // ends. Saves the file on every tenth use.
    void registerUse(const LinkUse& record);
    // Points for using the entry again now: 4 in another month, 16 on another day of the same
    // month, 1 within 30 minutes of the same hour of the same day, 4 otherwise.
    std::int16_t scoreIncrement(const BestEntry& entry) const;
    // Highest score first. The gaps and passes are fixed: they decide where entries of equal
    // score end up, and so the order of the menu.
    static void sortByScore(std::vector<BestEntry>& table);

    LinkUse getEntry(std::size_t index) const;
    std::int16_t bestCount() const { return m_bestCount; }
    const std::vector<BestEntry>& entries() const { return m_table; }
    std::vector<BestEntry>& entries() { return m_table; }

private:
    std::filesystem::path m_fileName;
    std::vector<BestEntry> m_table;
    std::int16_t m_threshold = 50;
    std::int16_t m_bestCount = 0;
    std::uint8_t m_usesSinceSave = 0;
    std::uint8_t m_newEntryToggle = 0;
    bool m_fileUnreadable = false;
    std::optional<std::string> m_savedBytes; // what this object last wrote
    const platform::Clock* m_clock = nullptr;
};

} // namespace varnimo::launcher
