#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnimo::format {

// A named web address prefix: the search text is appended to the command as it stands.
struct SearchSystem {
    std::string name;
    std::string command;
    bool operator==(const SearchSystem&) const = default;
};

// A search systems file: one system per "name=command" line, split at the first "="; empty lines
// and lines starting with "*" are skipped, and a line without "=" is a command without a name.
// Line ends may be LF or CR LF. Bytes that are not UTF-8 were written on Windows and are read as
// Windows-1251.
std::vector<SearchSystem> parseSearchSystems(std::string_view bytes);

} // namespace varnimo::format
