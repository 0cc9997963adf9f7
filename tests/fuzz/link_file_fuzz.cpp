#include "core/capture/link_file.h"
#include "fuzz/fuzz_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using varnimo::format::linkFileText;
using varnimo::format::parseLinkText;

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
    check(parseLinkText(written) == records);
    check(linkFileText(parseLinkText(written)) == written);

    // Items cut from the input at NUL bytes, name and link in turn: those that fit come back.
    std::vector<varnimo::model::LinkItem> items;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t nameEnd = std::min(bytes.find('\0', at), bytes.size());
        const std::size_t linkEnd = std::min(bytes.find('\0', nameEnd + 1), bytes.size());
        varnimo::model::LinkItem item{bytes.substr(at, nameEnd - at), {}, true};
        item.link = nameEnd < bytes.size() ? bytes.substr(nameEnd + 1, linkEnd - nameEnd - 1) : "";
        if (item.link.empty())
            item.link = item.name;
        if (varnimo::format::fitsLinkFile(item))
            items.push_back(item);
        at = linkEnd + 1;
    }
    check(parseLinkText(linkFileText(items)) == items);
    return 0;
}
