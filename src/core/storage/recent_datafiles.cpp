/*
 * Keeps the list of recent datafiles in one ini section, with nothing cached: the object holds
 * only a reference to the ini file, so each call reads the current state. An update reads the old
 * list, puts the new path in front and rewrites the section, while the menu query reads the same
 * list and filters it. The value beside each key records which of two escapings the key was
 * written with, so writing and reading must agree on it.
 */
#include "core/storage/recent_datafiles.h"

#include "core/format/ini_escape.h"
#include "core/storage/options.h"

namespace varnimo::storage {

namespace opt = options;

int RecentDatafiles::count() const {
    return opt::read(m_ini, opt::kOpenListCountItems);
}

void RecentDatafiles::setCount(int count) {
    opt::write(m_ini, opt::kOpenListCountItems, count);
}

bool RecentDatafiles::empty() const {
    return m_ini.readSection(opt::kListDatafilesSection).empty();
}

void RecentDatafiles::update(const std::string& path) {
    IniFile::Batch batch(m_ini);
    const int limit = count();
    if (limit <= 0) {
        m_ini.eraseSection(opt::kListDatafilesSection);
        return;
    }
    std::vector<std::string> paths{path};
    // An earlier entry for the same path is dropped, so reopening moves it up: with A, B, C
    // stored, updating with B gives B, A, C.
    for (std::string& kept : storedPaths())
        if (kept != path)
            paths.push_back(std::move(kept));
    if (paths.size() > static_cast<std::size_t>(limit))
        paths.resize(static_cast<std::size_t>(limit));
    // Clearing first drops the entries that fell off the end and lets the key order follow the new
    // list.
    m_ini.eraseSection(opt::kListDatafilesSection);
    for (const std::string& kept : paths) {
        if (format::needsByteEscape(kept))
            m_ini.writeString(opt::kListDatafilesSection, format::escapeIniBytes(kept),
                              std::string(opt::kRecentDatafileValue) +
                                  std::string(format::kByteEscapeMark));
        else
            m_ini.writeString(opt::kListDatafilesSection, format::escapeIniText(kept),
                              opt::kRecentDatafileValue);
    }
}

std::vector<std::string> RecentDatafiles::storedPaths() const {
    std::vector<std::string> paths;
    for (const auto& [key, value] : m_ini.readSectionValues(opt::kListDatafilesSection))
        paths.push_back(value == std::string(opt::kRecentDatafileValue) +
                                     std::string(format::kByteEscapeMark)
                            ? format::unescapeIniBytes(key)
                            : format::unescapeIniText(key));
    return paths;
}

std::vector<std::string>
RecentDatafiles::menuEntries(const std::function<bool(const std::string&)>& exists) const {
    std::vector<std::string> out;
    // A negative count must become 0 before the cast, or it would turn into a huge limit.
    const auto limit = static_cast<std::size_t>(std::max(count(), 0));
    for (std::string& path : storedPaths()) {
        // Only existing files count towards the limit, so a missing one does not use up a place.
        if (out.size() >= limit)
            break;
        if (exists(path))
            out.push_back(std::move(path));
    }
    return out;
}

} // namespace varnimo::storage
