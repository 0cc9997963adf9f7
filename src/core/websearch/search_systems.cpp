/*
 * Converts search systems between "name=command" text, the settings file's section and
 * SearchSystem lists, and supplies a starting list. The functions share no state: a caller carries
 * the vector from parsing or reading to saving. Parsing can yield entries with an empty name,
 * which reading the section skips, so they need a name to be listed again after a save.
 */
#include "core/websearch/search_systems.h"

#include "core/storage/options.h"

namespace varnimo::websearch {

namespace opt = storage::options;

std::vector<SearchSystem> parseSearchSystems(std::string_view text) {
    std::vector<SearchSystem> systems;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Stripped before the empty test, so a line holding just CR LF counts as empty.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '*')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            systems.push_back({std::string(), std::string(line)});
        else
            systems.push_back(
                {std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))});
    }
    return systems;
}

std::vector<SearchSystem> readSearchSystems(const storage::IniFile& ini) {
    std::vector<SearchSystem> systems;
    for (auto& [name, command] : ini.readSectionValues(opt::kSearchSystemSection)) {
        if (name.empty() || name.front() == '*')
            continue;
        systems.push_back({name, command});
    }
    return systems;
}

bool saveSearchSystems(storage::IniFile& ini, const std::vector<SearchSystem>& systems) {
    storage::IniFile::Batch batch(ini);
    // Without this, systems removed or renamed in the list would keep their old keys.
    ini.eraseSection(opt::kSearchSystemSection);
    for (const SearchSystem& system : systems)
        ini.writeString(opt::kSearchSystemSection, system.name, system.command);
    return batch.finish();
}

bool renameReserved(std::string& name) {
    // The match is exact, case included, so "all systems" passes unchanged.
    if (name != kReservedName)
        return false;
    name += "1";
    return true;
}

std::vector<SearchSystem> defaultSearchSystems() {
    return {
        {"DuckDuckGo", "https://duckduckgo.com/?q="},
        {"Wikipedia", "https://en.wikipedia.org/w/index.php?search="},
        {"OpenStreetMap", "https://www.openstreetmap.org/search?query="},
        {"GitHub", "https://github.com/search?q="},
    };
}

} // namespace varnimo::websearch
