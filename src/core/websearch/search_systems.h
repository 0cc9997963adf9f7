#pragma once

#include "core/format/search_systems.h"
#include "core/storage/ini_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnimo::websearch {

using format::SearchSystem;

// The name no search system may take; the editor renames it to kReservedName + "1".
inline constexpr std::string_view kReservedName = "All systems";
inline constexpr std::string_view kReservedNameMessage = "[All systems]  is reserved word. Rename.";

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
