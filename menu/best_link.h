#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnimo::menu {

struct TDataSource {
    std::string Caption;
    std::string Link;
};

struct BestEntry {
    std::string Caption;
    std::string Link;
    std::int16_t Score = 0;
    double LastUse = 0; // days since 30 December 1899, time of day as the fraction
    bool operator==(const BestEntry&) const = default;
};

// The table of how often and how recently links were run, and its file "bestlink.dbl".
class TBestLink {
public:
    static constexpr std::size_t RecordSize = 1040;

    void SetFileName(const std::filesystem::path& name);
    const std::filesystem::path& fileName() const { return m_fileName; }
    void SetThreshold(std::int16_t value);
    std::int16_t threshold() const { return m_threshold; }

    // Reads the whole records of the file; a partial record at the end is ignored so the
    // readable entries before it survive. Returns false when the file cannot be read, and
    // then keeps the file from being overwritten by an empty table at the next save.
    bool LoadEntries();
    // Writes the table atomically. Returns false when the file could not be written; the
    // old file then stays as it was.
    bool SaveEntries();
    void DeleteAll();
    void CountBest();

    TDataSource GetEntry(std::size_t index) const;
    std::int16_t bestCount() const { return m_bestCount; }
    const std::vector<BestEntry>& entries() const { return m_table; }
    std::vector<BestEntry>& entries() { return m_table; }

    // One record in the file layout, and back.
    static std::string EncodeRecord(const BestEntry& entry);
    static BestEntry DecodeRecord(const char* record);

private:
    std::filesystem::path m_fileName;
    std::vector<BestEntry> m_table;
    std::int16_t m_threshold = 50;
    std::int16_t m_bestCount = 0;
    std::uint8_t m_usesSinceSave = 0;
    bool m_fileUnreadable = false;
};

} // namespace varnimo::menu
