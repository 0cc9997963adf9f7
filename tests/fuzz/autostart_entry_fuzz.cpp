#include "core/format/autostart_entry.h"
#include "core/storage/xdg_system_options.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using varnimo::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Any entry text gives a program or nothing; any Exec value reads as well.
    varnimo::format::autostartProgram(bytes);
    varnimo::format::desktopExecProgram(bytes);
    varnimo::storage::findProgram(bytes, "/nonexistent");
    // Any words, split at NUL bytes, come back from the Exec value written for them, on one line.
    std::vector<std::string> words;
    if (!bytes.empty()) {
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            words.push_back(bytes.substr(start, end - start));
        words.push_back(bytes.substr(start));
    }
    const std::string value = varnimo::format::desktopExecValue(words);
    check(value.find_first_of("\n\r") == std::string::npos);
    check(varnimo::format::desktopExecWords(value) == words);
    // Whatever absolute path the program has, the entry written for it starts exactly that path.
    if (bytes.starts_with('/') && bytes.find('\0') == std::string::npos) {
        const std::string entry = varnimo::format::autostartEntryText(bytes);
        const auto program = varnimo::format::autostartProgram(entry);
        check(program && *program == bytes);
    }
    return 0;
}
