/*
 * Keeps the link table in memory and moves it to and from a file of fixed 1040-byte records.
 * EncodeRecord and DecodeRecord define the layout and must change together. LoadEntries and
 * CountBest maintain the count of leading entries that reach the threshold, and an unreadable file
 * blocks SaveEntries until the state is cleared.
 */
#include "menu/best_link.h"

#include "common/atomic_file.h"

#include <bit>
#include <cstring>
#include <system_error>

namespace varnimo::menu {

namespace {

constexpr std::size_t kHalf = 256;
// One length byte per half leaves 255 for text.
constexpr std::size_t kPartChars = 255;

// A text in two length-prefixed halves of 256 bytes; whatever is beyond 510 bytes is lost.
void putText(std::string& record, std::size_t offset, const std::string& text) {
    // A text of 300 bytes is split into 255 and 45; a short one leaves the second length at 0.
    const std::size_t first = std::min(text.size(), kPartChars);
    const std::size_t second = std::min(text.size() - first, kPartChars);
    record[offset] = static_cast<char>(first);
    std::memcpy(&record[offset + 1], text.data(), first);
    record[offset + kHalf] = static_cast<char>(second);
    std::memcpy(&record[offset + kHalf + 1], text.data() + first, second);
}

std::string getText(const char* record, std::size_t offset) {
    // Read as unsigned, or lengths above 127 would turn negative.
    const auto first = static_cast<unsigned char>(record[offset]);
    const auto second = static_cast<unsigned char>(record[offset + kHalf]);
    std::string text(record + offset + 1, first);
    text.append(record + offset + kHalf + 1, second);
    return text;
}

template <typename T> void putLittle(std::string& record, std::size_t offset, T value) {
    static_assert(std::endian::native == std::endian::little, "the file is little-endian");
    std::memcpy(&record[offset], &value, sizeof value);
}

template <typename T> T getLittle(const char* record, std::size_t offset) {
    T value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

} // namespace

std::string TBestLink::EncodeRecord(const BestEntry& entry) {
    // Filling with zeros first gives unused text space and the gap at 1026 to 1031 a fixed
    // content.
    std::string record(RecordSize, '\0');
    putText(record, 0, entry.Caption);
    putText(record, 512, entry.Link);
    putLittle(record, 1024, entry.Score);
    putLittle(record, 1032, entry.LastUse);
    return record;
}

BestEntry TBestLink::DecodeRecord(const char* record) {
    BestEntry e;
    e.Caption = getText(record, 0);
    e.Link = getText(record, 512);
    e.Score = getLittle<std::int16_t>(record, 1024);
    e.LastUse = getLittle<double>(record, 1032);
    return e;
}

// A new name lifts the save block, which belonged to the previous file. An empty or equal name
// changes nothing.
void TBestLink::SetFileName(const std::filesystem::path& name) {
    if (!name.empty() && name != m_fileName) {
        m_fileName = name;
        m_fileUnreadable = false;
    }
}

void TBestLink::SetThreshold(std::int16_t value) {
    if (value != m_threshold) {
        m_threshold = value;
        CountBest();
    }
}

bool TBestLink::LoadEntries() {
    m_usesSinceSave = 0;
    auto bytes = common::ReadWholeFile(m_fileName);
    if (!bytes) {
        // The table in memory stays as it was, and SaveEntries refuses to write from now on.
        m_fileUnreadable = true;
        return false;
    }
    m_fileUnreadable = false;
    m_table.clear();
    // A file of 2500 bytes holds 2 whole records; the last 420 bytes are ignored.
    const std::size_t whole = bytes->size() / RecordSize;
    m_table.reserve(whole);
    for (std::size_t i = 0; i < whole; ++i)
        m_table.push_back(DecodeRecord(bytes->data() + i * RecordSize));
    CountBest();
    return true;
}

bool TBestLink::SaveEntries() {
    m_usesSinceSave = 0;
    if (m_fileUnreadable || m_fileName.empty())
        return false;
    std::string bytes;
    bytes.reserve(m_table.size() * RecordSize);
    for (const BestEntry& e : m_table)
        bytes += EncodeRecord(e);
    // The writer returns an error text on failure, so an empty result means success.
    return !common::WriteFileAtomically(m_fileName, bytes);
}

void TBestLink::DeleteAll() {
    std::error_code ec;
    std::filesystem::remove(m_fileName, ec);
    m_table.clear();
    m_bestCount = 0;
    // With the file deleted there is nothing left to protect, so saving may start afresh.
    m_fileUnreadable = false;
}

// Stops at the first entry below the threshold, so the count is meaningful for a table sorted by
// falling score. With threshold 50, scores 80, 50, 20, 60 give 2. Call it again after changing
// entries directly.
void TBestLink::CountBest() {
    std::int16_t count = 0;
    for (const BestEntry& e : m_table) {
        if (e.Score < m_threshold)
            break;
        ++count;
    }
    m_bestCount = count;
}

TDataSource TBestLink::GetEntry(std::size_t index) const {
    if (index >= m_table.size())
        return {};
    return {m_table[index].Caption, m_table[index].Link};
}

} // namespace varnimo::menu
