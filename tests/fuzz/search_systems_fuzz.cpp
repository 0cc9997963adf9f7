#include "core/format/search_systems.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

using varnimo::format::parseSearchSystems;
using varnimo::fuzz::check;

// Lines of a search systems file loaded into the editor: whatever they hold, each row is one
// line's name and command, and the rows written back as lines read back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto rows = parseSearchSystems(bytes);
    std::string written;
    for (const auto& row : rows) {
        check(row.name.find_first_of("=\n") == std::string::npos);
        check(row.command.find('\n') == std::string::npos);
        check(!row.name.starts_with('*'));
        written += row.name + "=" + row.command + "\r\n";
    }
    check(parseSearchSystems(written) == rows);
    return 0;
}
