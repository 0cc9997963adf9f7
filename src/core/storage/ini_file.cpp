/*
 * Keeps parsed settings text in memory in step with a file on disk. Reads go through refresh(),
 * which compares the file's stamp with the one remembered and parses again when they differ.
 * Changes edit the parsed text and pass to commit(), which marks them pending and writes unless a
 * batch is open. While changes are pending the file is not read again, so a failed write loses
 * nothing held in memory.
 */
#include "core/storage/ini_file.h"

#include "core/storage/atomic_file.h"

#include <sys/stat.h>

namespace varnimo::storage {

IniFile::IniFile(std::filesystem::path path) : m_path(std::move(path)) {
    load();
}

IniFile IniFile::fromBytes(std::string_view bytes) {
    IniFile ini;
    // There is no path behind this object; the flag keeps refresh() and updateFile() away from the
    // disk.
    ini.m_memoryOnly = true;
    ini.m_content = format::IniText::parse(bytes);
    return ini;
}

IniFile::FileStamp IniFile::stampOf() const {
    struct stat st {};
    // A failed stat gives the default stamp. Two of these compare equal, so a file that stays
    // missing is not parsed again, while one that appears differs in exists.
    if (::stat(m_path.c_str(), &st) != 0)
        return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    // A file renamed over the old one normally has another inode, so it is noticed even with equal
    // size and modification time.
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.mtimeSec = st.st_mtim.tv_sec;
    stamp.mtimeNsec = st.st_mtim.tv_nsec;
    stamp.ctimeSec = st.st_ctim.tv_sec;
    stamp.ctimeNsec = st.st_ctim.tv_nsec;
    return stamp;
}

void IniFile::load() const {
    // The stamp is taken first: a change during the read is then seen by the next refresh.
    m_stamp = stampOf();
    const auto bytes = storage::readWholeFile(m_path);
    m_content = format::IniText::parse(bytes ? std::string_view(*bytes) : std::string_view());
}

void IniFile::refresh() const {
    // Changes not yet on disk win over the file; they are written with the next write.
    if (m_memoryOnly || m_dirty)
        return;
    if (stampOf() != m_stamp)
        load();
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    refresh();
    const std::string* value = m_content.find(section, key);
    // A stored empty value comes back empty; def stands in only for a missing key.
    return value != nullptr ? *value : std::string(def);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int def) const {
    refresh();
    const std::string* value = m_content.find(section, key);
    if (value == nullptr)
        return def;
    return format::parseIniInteger(*value).value_or(def);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
    // The default travels as 1 or 0 so that the integer fallback serves here too. A stored 2 or -1
    // reads as true.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::refuse(std::string text) {
    m_lastError = std::move(text);
    return false;
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    // Refused before the file is looked at again: a refusal changes nothing.
    if (std::string refused = format::IniText::refusalOf(section, key, value); !refused.empty())
        return refuse(std::move(refused));
    refresh();
    return commit(m_content.writeString(section, key, value).changed);
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    return writeString(section, key, std::to_string(value));
}

bool IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    return writeString(section, key, value ? "1" : "0");
}

bool IniFile::eraseSection(std::string_view section) {
    refresh();
    return commit(m_content.eraseSection(section));
}

bool IniFile::deleteKey(std::string_view section, std::string_view key) {
    refresh();
    return commit(m_content.deleteKey(section, key));
}

bool IniFile::sectionExists(std::string_view section) const {
    refresh();
    return m_content.sectionExists(section);
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
    refresh();
    return m_content.find(section, key) != nullptr;
}

std::vector<std::string> IniFile::readSection(std::string_view section) const {
    std::vector<std::string> keys;
    for (auto& [key, value] : readSectionValues(section))
        keys.push_back(std::move(key));
    return keys;
}

std::vector<std::pair<std::string, std::string>>
IniFile::readSectionValues(std::string_view section) const {
    refresh();
    return m_content.sectionValues(section);
}

std::vector<std::string> IniFile::readSections() const {
    refresh();
    return m_content.sectionNames();
}

bool IniFile::commit(bool modified) {
    // The flag is only ever raised here. A call that changed nothing still goes on to
    // updateFile(), which retries changes left by an earlier failed write.
    if (modified)
        m_dirty = true;
    // Inside a batch true means only that the change is held; endUpdate() reports the write.
    if (m_batchDepth > 0)
        return true;
    return updateFile();
}

bool IniFile::updateFile() {
    if (!m_dirty || m_memoryOnly) {
        m_dirty = false;
        m_lastError.clear();
        return true;
    }
    // The flag must still be set here: toBytes() calls refresh(), which could otherwise load the
    // file over the pending changes. On failure it stays set.
    if (auto error = storage::writeFileAtomically(m_path, toBytes())) {
        m_lastError = std::move(*error);
        return false;
    }
    m_dirty = false;
    m_lastError.clear();
    // Taken again after the write, or the next refresh would see this object's own write as a
    // change from outside.
    m_stamp = stampOf();
    return true;
}

void IniFile::beginUpdate() {
    ++m_batchDepth;
}

bool IniFile::endUpdate() {
    if (m_batchDepth > 0)
        --m_batchDepth;
    // With two batches open, the first call lowers the depth to 1 and returns true unwritten; the
    // second reaches 0 and writes.
    return m_batchDepth > 0 ? true : updateFile();
}

std::string IniFile::toBytes() const {
    refresh();
    return m_content.toBytes();
}

} // namespace varnimo::storage
