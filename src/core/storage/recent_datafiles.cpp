#include "core/storage/recent_datafiles.h"

#include "core/storage/ini_escape.h"
#include "core/storage/options.h"

namespace varnimo::store {

namespace opt = options;

int RecentDatafiles::Count() const {
    return opt::Read(m_ini, opt::OpenListCountItems);
}

void RecentDatafiles::SetCount(int count) {
    opt::Write(m_ini, opt::OpenListCountItems, count);
}

bool RecentDatafiles::Empty() const {
    return m_ini.ReadSection(opt::ListDatafilesSection).empty();
}

void RecentDatafiles::Update(const std::string& path) {
    IniFile::Batch batch(m_ini);
    const int count = Count();
    if (count <= 0) {
        m_ini.EraseSection(opt::ListDatafilesSection);
        return;
    }
    const std::string escaped = EscapeIniText(path);
    std::vector<std::string> keys{escaped};
    for (std::string& key : m_ini.ReadSection(opt::ListDatafilesSection))
        if (key != escaped)
            keys.push_back(std::move(key));
    if (keys.size() > static_cast<std::size_t>(count))
        keys.resize(static_cast<std::size_t>(count));
    m_ini.EraseSection(opt::ListDatafilesSection);
    for (const std::string& key : keys)
        m_ini.WriteString(opt::ListDatafilesSection, key, opt::RecentDatafileValue);
}

std::vector<std::string>
RecentDatafiles::MenuEntries(const std::function<bool(const std::string&)>& exists) const {
    std::vector<std::string> out;
    const auto count = static_cast<std::size_t>(std::max(Count(), 0));
    for (const std::string& key : m_ini.ReadSection(opt::ListDatafilesSection)) {
        if (out.size() >= count)
            break;
        std::string path = UnescapeIniText(key);
        if (exists(path))
            out.push_back(std::move(path));
    }
    return out;
}

} // namespace varnimo::store
