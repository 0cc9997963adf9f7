#include "core/capture/shortcut_files.h"
#include "fuzz/fuzz_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Internet shortcuts and desktop entries: any bytes give a link or nothing, and a written
// shortcut reads back as the link it was written for.
using varnimo::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    varnimo::format::urlOfShortcut(bytes);
    varnimo::format::execProgram(bytes);
    if (const auto link = varnimo::capture::desktopEntryLink(bytes, "entry.desktop", "/usr/bin"))
        check(!link->link.empty());
    // Printable ASCII without blanks at its ends survives the settings-file format as it is.
    const bool printable =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
    if (printable && !bytes.empty() && bytes.front() != ' ' && bytes.back() != ' ') {
        const std::string url = varnimo::format::urlOfShortcut(varnimo::format::urlFileText(bytes));
        check(url == bytes || url == "mailto:" + bytes);
    }
    return 0;
}
