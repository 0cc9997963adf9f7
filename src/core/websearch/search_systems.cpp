#include "core/websearch/search_systems.h"

#include "core/storage/options.h"

namespace varnimo::websearch {

namespace opt = storage::options;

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
