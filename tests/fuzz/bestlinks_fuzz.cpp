#include "core/format/best_links.h"
#include "core/text/text_encoding.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

using varnimo::format::bestLinksBytes;
using varnimo::format::BestLinksRead;
using varnimo::format::kBestLinkRecordSize;
using varnimo::format::parseBestLinks;
using varnimo::fuzz::check;

// Any bytes as a best links file: every whole record is read, the partial rest is counted, the
// texts come in as UTF-8, and what was read, written again, reads back byte for byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const BestLinksRead read = parseBestLinks(bytes);
    check(read.entries.size() == size / kBestLinkRecordSize);
    check(read.ignoredBytes == size % kBestLinkRecordSize);
    for (const auto& entry : read.entries)
        check(varnimo::text::isValidUtf8(entry.caption) && varnimo::text::isValidUtf8(entry.link));

    const std::string written = bestLinksBytes(read.entries);
    check(written.size() == read.entries.size() * kBestLinkRecordSize);
    const BestLinksRead again = parseBestLinks(written);
    check(again.ignoredBytes == 0 && again.entries.size() == read.entries.size());
    check(bestLinksBytes(again.entries) == written);
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        check(again.entries[i].score == read.entries[i].score);
        // Compared as bits: a stored NaN must come back as the same NaN.
        check(std::memcmp(&again.entries[i].lastUse, &read.entries[i].lastUse, sizeof(double)) ==
              0);
    }
    return 0;
}
