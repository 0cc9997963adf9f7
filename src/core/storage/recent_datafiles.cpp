/*
 * Keeps the recent paths as the keys of one ini section, so the order of the keys is the order of
 * the list. An update rebuilds the section from scratch, and the menu filters it on reading
 * without changing it.
 */
#include "core/storage/recent_datafiles.h"

#include "core/storage/ini_escape.h"
#include "core/storage/options.h"

namespace varnimo::storage {

namespace opt = options;

int RecentDatafiles::count() const {
    return opt::read(m_ini, opt::kOpenListCountItems);
}

void RecentDatafiles::setCount(int count) {
    // Stored lists are not shortened here; the next update does that, while menuEntries follows
    // the new limit at once.
    opt::write(m_ini, opt::kOpenListCountItems, count);
}

bool RecentDatafiles::empty() const {
    return m_ini.readSection(opt::kListDatafilesSection).empty();
}

void RecentDatafiles::update(const std::string& path) {
    // Its destructor writes on both ways out, the early return included.
    IniFile::Batch batch(m_ini);
    const int limit = count();
    if (limit <= 0) {
        m_ini.eraseSection(opt::kListDatafilesSection);
        return;
    }
    const std::string escaped = escapeIniText(path);
    std::vector<std::string> keys{escaped};
    for (std::string& key : m_ini.readSection(opt::kListDatafilesSection))
        if (key != escaped)
            keys.push_back(std::move(key));
    // With a limit of 5 and five other paths stored, the sixth and oldest is dropped.
    if (keys.size() > static_cast<std::size_t>(limit))
        keys.resize(static_cast<std::size_t>(limit));
    // Rewriting a key that exists would leave it in its old place, so the section is emptied
    // first.
    m_ini.eraseSection(opt::kListDatafilesSection);
    for (const std::string& key : keys)
        m_ini.writeString(opt::kListDatafilesSection, key, opt::kRecentDatafileValue);
}

std::vector<std::string>
RecentDatafiles::menuEntries(const std::function<bool(const std::string&)>& exists) const {
    std::vector<std::string> out;
    const auto limit = static_cast<std::size_t>(std::max(count(), 0));
    for (const std::string& key : m_ini.readSection(opt::kListDatafilesSection)) {
        // Counts accepted paths only: with limit 2 and the first of three files gone, the other
        // two are offered.
        if (out.size() >= limit)
            break;
        std::string path = unescapeIniText(key);
        if (exists(path))
            out.push_back(std::move(path));
    }
    return out;
}

} // namespace varnimo::storage
