#pragma once

#include "core/storage/ini_file.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::storage {

// The recent datafiles list: section [list_datafiles], one escaped path per key, most recent
// first, as many as [setting] open_list_count_items says (0: no list). A path the markers cannot
// carry is written with escapeIniBytes, its value followed by kByteEscapedMark.
class RecentDatafiles {
public:
    explicit RecentDatafiles(IniFile& ini) : m_ini(ini) {}

    // Puts the path first and keeps the list to its length; one write to the file.
    void update(const std::string& path);
    // The paths to offer in the "List" menu: in list order, only existing files, at most
    // the list length.
    std::vector<std::string>
    menuEntries(const std::function<bool(const std::string&)>& exists) const;
    bool empty() const;
    // "Count items": the new length, written at once.
    void setCount(int count);
    int count() const;

private:
    std::vector<std::string> storedPaths() const;

    IniFile& m_ini;
};

} // namespace varnimo::storage
