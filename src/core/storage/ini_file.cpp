/*
 * Keeps an INI file in memory as sections and lines, so that changing a value rewrites its own
 * line and leaves the text of the others alone. Reads first refresh, which reloads the file when
 * its stamp has changed, then look names up through indexes keyed by lower-cased text. Writes
 * refresh too, edit lines and indexes together, and end in commit, which writes the file unless a
 * batch is open. The dirty flag links both paths: while it is set, refresh does not replace the
 * content in memory.
 */
#include "core/storage/ini_file.h"

#include "core/storage/atomic_file.h"
#include "core/text/text_case.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace varnimo::storage {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view trim(std::string_view s) {
    s = trimLeft(s);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Accepts decimal digits with an optional sign, or 0x and hexadecimal digits without one. "0x1F"
// gives 31, while "-0x1F" and a bare "0x" take the decimal path and fail at the x.
std::optional<int> parseInteger(std::string_view text) {
    text = trim(text);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Hexadecimal fills 32 bits, so 0xFFFFFFFF reads as -1.
        std::uint64_t value = 0;
        for (char c : text.substr(2)) {
            const int d = text::hexDigitValue(c);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + static_cast<unsigned>(d);
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        return static_cast<int>(static_cast<std::uint32_t>(value));
    }
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // The limit in the loop is 2147483648 so that "-2147483648" gets through; the same number
    // without the minus is turned away after the sign is applied. Testing after each digit stops
    // long input before the 64-bit value can overflow.
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

// emplace keeps an entry that is already there, so the first of several equal keys is the one
// found. The index holds positions in lines and must be rebuilt when key lines move or go.
void IniFile::Section::rebuildIndex() {
    keyIndex.clear();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].isKey)
            keyIndex.emplace(text::lowerCase(lines[i].key), i);
}

// Here too the first of several equal names wins. Later sections of that name stay in the file,
// but lookups do not reach them.
void IniFile::Content::rebuildIndex() {
    sectionIndex.clear();
    for (std::size_t i = 0; i < sections.size(); ++i)
        sectionIndex.emplace(text::lowerCase(sections[i].name), i);
}

// Lines before the first header go to the preamble, which is written back but not searched for
// keys. The indexes hold positions and not pointers, so they stay right when the content is moved
// or copied.
IniFile::Content IniFile::parse(std::string_view bytes) {
    Content content;
    if (bytes.substr(0, kBom.size()) == kBom) {
        content.hasBom = true;
        bytes.remove_prefix(kBom.size());
    }
    // A file written on Windows in its code page is taken in as UTF-8, and written back so.
    std::string converted;
    bytes = text::utf8FromWindowsText(bytes, converted);
    Section* current = nullptr;
    std::size_t pos = 0;
    // CR LF, a lone CR and a lone LF each end one line. A break at the very end adds no empty
    // line, because pos then equals the size.
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", pos);
        const std::string_view line =
            end == std::string_view::npos ? bytes.substr(pos) : bytes.substr(pos, end - pos);
        if (end == std::string_view::npos)
            pos = bytes.size();
        else if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            pos = end + 2;
        else
            pos = end + 1;

        const std::string_view body = trimLeft(line);
        const std::size_t close = body.find(']');
        // The name ends at the first "]" and keeps its blanks, while the header keeps the whole
        // line: "[Main] x" is named "Main". A "[" with no "]" after it is handled as an ordinary
        // line.
        if (!body.empty() && body.front() == '[' && close != std::string_view::npos) {
            Section section;
            section.header = line;
            section.name = body.substr(1, close - 1);
            content.sectionIndex.emplace(text::lowerCase(section.name), content.sections.size());
            content.sections.push_back(std::move(section));
            // Taken again after every push_back, which may move the sections and invalidate the
            // earlier pointer.
            current = &content.sections.back();
            continue;
        }
        if (current == nullptr) {
            content.preamble.emplace_back(line);
            continue;
        }
        Line entry;
        entry.text = line;
        const std::size_t eq = line.find('=');
        // The first "=" divides the line, so "a = b=c" gives the key "a" and the value "b=c".
        // Blank lines, lines starting with ";" and lines with nothing before the "=" are kept as
        // text only.
        if (!body.empty() && body.front() != ';' && eq != std::string_view::npos) {
            const std::string_view key = trim(line.substr(0, eq));
            if (!key.empty()) {
                entry.isKey = true;
                entry.key = key;
                entry.value = trim(line.substr(eq + 1));
                current->keyIndex.emplace(text::lowerCase(key), current->lines.size());
            }
        }
        current->lines.push_back(std::move(entry));
    }
    return content;
}

IniFile::IniFile(std::filesystem::path path) : m_path(std::move(path)) {
    load();
}

// With m_memoryOnly set, refresh and updateFile do not touch the unset path. Writes then succeed
// in memory, and toBytes gives the result.
IniFile IniFile::fromBytes(std::string_view bytes) {
    IniFile ini;
    ini.m_memoryOnly = true;
    ini.m_content = parse(bytes);
    return ini;
}

// A file that stat cannot reach gives the default stamp, so its appearing or vanishing counts as a
// change. Device and inode reveal a replaced file, and the ctime reveals an edit after which the
// size and modification time were the same.
IniFile::FileStamp IniFile::stampOf() const {
    struct stat st {};
    if (::stat(m_path.c_str(), &st) != 0)
        return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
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
    // When no bytes come back, the content becomes empty and reads give their defaults.
    const auto bytes = storage::readWholeFile(m_path);
    m_content = parse(bytes ? std::string_view(*bytes) : std::string_view());
}

// A reload replaces m_content, so Section and Line pointers from before it are no longer valid.
// Methods therefore refresh first and look up afterwards.
void IniFile::refresh() const {
    // Changes not yet on disk win over the file; they are written with the next write.
    if (m_memoryOnly || m_dirty)
        return;
    if (stampOf() != m_stamp)
        load();
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    const auto it = m_content.sectionIndex.find(text::lowerCase(name));
    return it == m_content.sectionIndex.end() ? nullptr : &m_content.sections[it->second];
}

IniFile::Section* IniFile::findSection(std::string_view name) {
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

// The key is trimmed as in parse, but the section name is not, so blanks inside the brackets
// count.
const IniFile::Line* IniFile::findKey(std::string_view section, std::string_view key) const {
    const Section* found = findSection(section);
    if (found == nullptr)
        return nullptr;
    const auto it = found->keyIndex.find(text::lowerCase(trim(key)));
    return it == found->keyIndex.end() ? nullptr : &found->lines[it->second];
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    refresh();
    const Line* line = findKey(section, key);
    return line != nullptr ? line->value : std::string(def);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int def) const {
    refresh();
    const Line* line = findKey(section, key);
    if (line == nullptr)
        return def;
    // Text that is no integer, or one out of range, gives def just as a missing key does.
    return parseInteger(line->value).value_or(def);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
    // Only numbers are understood: "2" and "-1" are true, while a word such as "yes" gives def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::refuse(std::string text) {
    m_lastError = std::move(text);
    return false;
}

// Changes the key's line or adds one, creating the section at the end of the file if needed.
// Blanks around key and value are dropped because parse would drop them as well, and a value may
// contain "=". A refusal leaves the content as it was and puts its text in m_lastError.
bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    // What could not be read back as the same section, key and value is refused.
    key = trim(key);
    value = trim(value);
    if (section.empty() || hasLineBreak(section) || section.find(']') != std::string_view::npos)
        return refuse("Invalid section name");
    if (key.empty() || hasLineBreak(key) || key.find('=') != std::string_view::npos ||
        key.front() == '[' || key.front() == ';')
        return refuse("Invalid key name");
    if (hasLineBreak(value))
        return refuse("Invalid value: line break");
    // One such byte would make the whole file read as Windows-1251 next time.
    if (!text::isValidUtf8(section) || !text::isValidUtf8(key) || !text::isValidUtf8(value))
        return refuse("Invalid text: not UTF-8");

    refresh();
    Section* target = findSection(section);
    if (target == nullptr) {
        Section added;
        added.header = "[" + std::string(section) + "]";
        added.name = section;
        m_content.sectionIndex.emplace(text::lowerCase(section), m_content.sections.size());
        m_content.sections.push_back(std::move(added));
        // The pointer is taken after push_back, which may have moved the sections.
        target = &m_content.sections.back();
    }
    const std::string folded = text::lowerCase(key);
    if (const auto it = target->keyIndex.find(folded); it != target->keyIndex.end()) {
        // An equal value changes nothing, but commit(false) still retries an earlier write that
        // failed, as the content is then still dirty.
        Line& line = target->lines[it->second];
        if (line.value == value)
            return commit(false);
        line.value = value;
        // The key keeps the spelling it has in the file, but blanks around the "=" go: writing 2
        // over "Size = 1" gives "Size=2".
        line.text = line.key + "=" + line.value;
        return commit(true);
    }
    Line line;
    line.isKey = true;
    line.key = key;
    line.value = value;
    line.text = line.key + "=" + line.value;
    // After the section's last non-blank line, so blank lines stay between sections.
    std::size_t at = target->lines.size();
    while (at > 0 && trim(target->lines[at - 1].text).empty())
        --at;
    // With the lines "a=1" and two blank ones, at goes from 3 down to 1 and the new key lands
    // right after "a=1". If the new line ends up last, one emplace is enough; otherwise the
    // rebuild enters it.
    target->lines.insert(target->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    if (at + 1 == target->lines.size())
        target->keyIndex.emplace(folded, at);
    else
        target->rebuildIndex();
    return commit(true);
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    return writeString(section, key, std::to_string(value));
}

bool IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    return writeString(section, key, value ? "1" : "0");
}

bool IniFile::eraseSection(std::string_view section) {
    refresh();
    // Every section of that name goes, so a later duplicate does not come into view.
    const std::string folded = text::lowerCase(section);
    auto& sections = m_content.sections;
    const auto from = std::remove_if(sections.begin(), sections.end(), [&](const Section& s) {
        return text::lowerCase(s.name) == folded;
    });
    if (from == sections.end())
        return commit(false);
    // The later sections have moved up, so the positions in sectionIndex are wrong until the
    // rebuild.
    sections.erase(from, sections.end());
    m_content.rebuildIndex();
    return commit(true);
}

// Removes every line with that key, so that a later repeat does not take the place of the first.
// The header and the other lines stay, even when no key is left, and only the first section of
// that name is touched.
bool IniFile::deleteKey(std::string_view section, std::string_view key) {
    refresh();
    Section* target = findSection(section);
    if (target == nullptr)
        return commit(false);
    const std::string folded = text::lowerCase(trim(key));
    if (!target->keyIndex.contains(folded))
        return commit(false);
    std::erase_if(target->lines, [&](const Line& line) {
        return line.isKey && text::lowerCase(line.key) == folded;
    });
    target->rebuildIndex();
    return commit(true);
}

bool IniFile::sectionExists(std::string_view section) const {
    refresh();
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
    refresh();
    return findKey(section, key) != nullptr;
}

std::vector<std::string> IniFile::readSection(std::string_view section) const {
    std::vector<std::string> keys;
    // The temporary list lives until the loop ends, so its keys can be moved out instead of
    // copied.
    for (auto& [key, value] : readSectionValues(section))
        keys.push_back(std::move(key));
    return keys;
}

std::vector<std::pair<std::string, std::string>>
IniFile::readSectionValues(std::string_view section) const {
    refresh();
    std::vector<std::pair<std::string, std::string>> values;
    const Section* found = findSection(section);
    if (found == nullptr)
        return values;
    for (std::size_t i = 0; i < found->lines.size(); ++i) {
        const Line& line = found->lines[i];
        // A repeated key is listed once, where it first occurs, with the value that is read.
        if (line.isKey && found->keyIndex.at(text::lowerCase(line.key)) == i)
            values.emplace_back(line.key, line.value);
    }
    return values;
}

// A name that occurs several times is listed once, at its first place, because the index points
// only there.
std::vector<std::string> IniFile::readSections() const {
    refresh();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < m_content.sections.size(); ++i) {
        const std::string& name = m_content.sections[i].name;
        if (m_content.sectionIndex.at(text::lowerCase(name)) == i)
            names.push_back(name);
    }
    return names;
}

// Inside a batch, true means only that the change is held in memory. Whether it reached the disk
// is told by the endUpdate that closes the batch.
bool IniFile::commit(bool modified) {
    if (modified)
        m_dirty = true;
    if (m_batchDepth > 0)
        return true;
    return updateFile();
}

// After a failed write the dirty flag stays set, so the edits are kept and the next commit or
// endUpdate outside a batch tries again.
bool IniFile::updateFile() {
    if (!m_dirty || m_memoryOnly) {
        m_dirty = false;
        m_lastError.clear();
        return true;
    }
    // toBytes calls refresh, which could reload the file over the edits if m_dirty were already
    // cleared. The flag must therefore stay set until the write has succeeded.
    if (auto error = storage::writeFileAtomically(m_path, toBytes())) {
        m_lastError = std::move(*error);
        return false;
    }
    m_dirty = false;
    m_lastError.clear();
    // The new stamp keeps this write from looking like an outside change at the next refresh.
    m_stamp = stampOf();
    return true;
}

// Batches nest: the endUpdate that brings the depth back to 0 does the writing, so each
// beginUpdate needs its own. With the depth already at 0, endUpdate simply writes what is pending.
void IniFile::beginUpdate() {
    ++m_batchDepth;
}

bool IniFile::endUpdate() {
    if (m_batchDepth > 0)
        --m_batchDepth;
    return m_batchDepth > 0 ? true : updateFile();
}

// Each line gets CR LF, whatever break it had when parsed, and so does a last line that had none.
// A byte order mark comes back only if one was read.
std::string IniFile::toBytes() const {
    refresh();
    std::string out;
    if (m_content.hasBom)
        out += kBom;
    for (const std::string& line : m_content.preamble)
        out.append(line).append("\r\n");
    for (const Section& section : m_content.sections) {
        out.append(section.header).append("\r\n");
        for (const Line& line : section.lines)
            out.append(line.text).append("\r\n");
    }
    return out;
}

} // namespace varnimo::storage
