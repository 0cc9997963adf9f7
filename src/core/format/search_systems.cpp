#include "core/format/search_systems.h"

namespace varnimo::format {

std::vector<SearchSystem> parseSearchSystems(std::string_view text) {
    std::vector<SearchSystem> systems;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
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

} // namespace varnimo::format
