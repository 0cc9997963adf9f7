/*
 * Converts best link entries to and from the file's bytes, one fixed-size record each. The list
 * functions walk the records in order and hand each one to the single-record functions, which
 * place the fields at fixed offsets. Encoder and decoder repeat the same offsets, so a layout
 * change has to be made in both.
 */
#include "core/format/best_links.h"

#include "core/text/text_case.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace varnimo::format {

namespace {

constexpr std::size_t kHalf = 256;
// One length byte and 255 text bytes fill a half exactly, so whatever length byte is read, getText
// stays inside its half.
constexpr std::size_t kPartChars = 255;

// A text in two length-prefixed halves of 256 bytes; whatever is beyond 510 bytes is lost.
void putText(std::string& record, std::size_t offset, const std::string& whole) {
    // A long text is cut where a character begins, so what is kept reads back as UTF-8.
    const std::size_t keep = text::charStartAt(whole, std::min(whole.size(), 2 * kPartChars));
    const std::string_view text(whole.data(), keep);
    // 300 bytes split into 255 and 45; up to 255 leave the second half with length 0.
    const std::size_t first = std::min(text.size(), kPartChars);
    const std::size_t second = std::min(text.size() - first, kPartChars);
    record[offset] = static_cast<char>(first);
    std::memcpy(&record[offset + 1], text.data(), first);
    record[offset + kHalf] = static_cast<char>(second);
    std::memcpy(&record[offset + kHalf + 1], text.data() + first, second);
}

std::string getText(const char* record, std::size_t offset) {
    // Read as unsigned, or a length above 127 would turn negative where char is signed.
    const auto first = static_cast<unsigned char>(record[offset]);
    const auto second = static_cast<unsigned char>(record[offset + kHalf]);
    std::string text(record + offset + 1, first);
    // The split at 255 may fall inside a character, so the halves are joined before any decoding.
    text.append(record + offset + kHalf + 1, second);
    // A file written on Windows holds Windows-1251 names and paths.
    return text::utf8FromWindowsText(text);
}

// T sets how many bytes are written, so the field types in BestEntry are part of the file's
// layout.
template <typename T> void putLittle(std::string& record, std::size_t offset, T value) {
    static_assert(std::endian::native == std::endian::little, "the file is little-endian");
    std::memcpy(&record[offset], &value, sizeof value);
}

template <typename T> T getLittle(const char* record, std::size_t offset) {
    T value;
    // Copied bytewise, since the record may start at any alignment.
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

} // namespace

std::string encodeBestLinkRecord(const BestEntry& entry) {
    // Zero filling gives the bytes no field covers, such as 1026 to 1031, a fixed value.
    std::string record(kBestLinkRecordSize, '\0');
    putText(record, 0, entry.caption);
    putText(record, 512, entry.link);
    putLittle(record, 1024, entry.score);
    putLittle(record, 1032, entry.lastUse);
    return record;
}

BestEntry decodeBestLinkRecord(const char* record) {
    BestEntry e;
    e.caption = getText(record, 0);
    e.link = getText(record, 512);
    e.score = getLittle<std::int16_t>(record, 1024);
    e.lastUse = getLittle<double>(record, 1032);
    return e;
}

BestLinksRead parseBestLinks(std::string_view bytes) {
    BestLinksRead read;
    // 2500 bytes give 2 records and 420 ignored bytes.
    const std::size_t whole = bytes.size() / kBestLinkRecordSize;
    read.entries.reserve(whole);
    for (std::size_t i = 0; i < whole; ++i)
        read.entries.push_back(decodeBestLinkRecord(bytes.data() + i * kBestLinkRecordSize));
    read.ignoredBytes = bytes.size() % kBestLinkRecordSize;
    return read;
}

std::string bestLinksBytes(const std::vector<BestEntry>& entries) {
    std::string bytes;
    bytes.reserve(entries.size() * kBestLinkRecordSize);
    for (const BestEntry& e : entries)
        bytes += encodeBestLinkRecord(e);
    return bytes;
}

} // namespace varnimo::format
