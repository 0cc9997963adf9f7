#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::format {

// One link of the best links file (bestlink.dbl).
struct BestEntry {
    std::string caption;
    std::string link;
    std::int16_t score = 0;
    double lastUse = 0; // days since 30 December 1899, time of day as the fraction
    bool operator==(const BestEntry&) const = default;
};

// A record: the caption and the link each in two length-prefixed halves of 256 bytes (510 bytes
// kept, cut where a character begins), then the score as a little-endian 16-bit number at 1024
// and the last use as a little-endian double at 1032. Texts read as Windows-1251 when they are
// not UTF-8.
inline constexpr std::size_t kBestLinkRecordSize = 1040;
std::string encodeBestLinkRecord(const BestEntry& entry);
// `record` holds kBestLinkRecordSize bytes.
BestEntry decodeBestLinkRecord(const char* record);

// The whole file: its whole records in order. A partial record at the end is left out (its
// length comes back in ignoredBytes), so the readable entries before it survive.
struct BestLinksRead {
    std::vector<BestEntry> entries;
    std::size_t ignoredBytes = 0;
};
BestLinksRead parseBestLinks(std::string_view bytes);
std::string bestLinksBytes(const std::vector<BestEntry>& entries);

} // namespace varnimo::format
