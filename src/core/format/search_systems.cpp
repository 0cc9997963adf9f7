/*
 * Cuts the converted text into lines and each line into a name and a command, in file order and
 * with duplicates kept.
 */
#include "core/format/search_systems.h"

#include "core/text/text_encoding.h"

namespace varnimo::format {

std::vector<SearchSystem> parseSearchSystems(std::string_view bytes) {
    std::string converted;
    std::string_view rest = text::utf8FromWindowsText(bytes, converted);
    std::vector<SearchSystem> systems;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The "*" counts only in the first column; after a blank it is part of a system's name.
        if (line.empty() || line.front() == '*')
            continue;
        // "a=b=c" gives the name "a" and the command "b=c", so addresses may hold "=" themselves.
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
