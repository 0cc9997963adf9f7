#pragma once

#include "core/storage/ini_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnimo::websearch {

// A named web address prefix: the search text is appended to the command as it stands.
struct SearchSystem {
    std::string name;
    std::string command;
    bool operator==(const SearchSystem&) const = default;
};

// The name no search system may take; the editor renames it to kReservedName + "1".
inline constexpr std::string_view kReservedName = "All systems";
inline constexpr std::string_view kReservedNameMessage = "[All systems]  is reserved word. Rename.";

// One system per "name=command" line, split at the first "="; empty lines and lines starting
// with "*" are skipped, and a line without "=" is a command without a name. Line ends may be
// LF or CR LF.
std::vector<SearchSystem> parseSearchSystems(std::string_view text);
// The systems kept in [Search_system] of the settings file, as the editor lists them.
std::vector<SearchSystem> readSearchSystems(const storage::IniFile& ini);
// Replaces [Search_system] with the list, one key per system in list order. Keys ignore letter
// case, so a later system whose name differs only in case replaces the earlier one's command.
// False when the file could not be written (ini.lastError() says why).
bool saveSearchSystems(storage::IniFile& ini, const std::vector<SearchSystem>& systems);

// The reserved-name rule: true when the name was the reserved one and has been changed.
bool renameReserved(std::string& name);

// What a new program folder offers: a web search, an encyclopedia, a map and a code search.
std::vector<SearchSystem> defaultSearchSystems();

} // namespace varnimo::websearch
