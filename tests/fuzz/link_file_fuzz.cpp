/*
 * Parses arbitrary bytes into link records, checks that names and links are filled and free of
 * line breaks, then writes the records out and compares what is read back.
 */
#include "core/capture/link_file.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using varnimo::capture::linkFileText;
using varnimo::capture::parseLinkText;

using varnimo::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto records = parseLinkText(bytes);
    for (const auto& record : records) {
        check(!record.name.empty() && !record.link.empty());
        check(record.name.find_first_of("\r\n") == std::string::npos);
        check(record.link.find_first_of("\r\n") == std::string::npos);
    }
    // What is written reads back as the same records, and writing them again changes nothing.
    const std::string written = linkFileText(records);
    // This also covers input without records: the text written for an empty list must parse to an
    // empty list.
    check(parseLinkText(written) == records);
    check(linkFileText(parseLinkText(written)) == written);
    return 0;
}
