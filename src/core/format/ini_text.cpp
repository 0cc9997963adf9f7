#include "core/format/ini_text.h"

#include "core/text/text_case.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <cstdint>

namespace varnimo::format {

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

} // namespace

std::optional<int> parseIniInteger(std::string_view text) {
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

void IniText::Section::rebuildIndex() {
    keyIndex.clear();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].isKey)
            keyIndex.emplace(text::lowerCase(lines[i].key), i);
}

void IniText::rebuildIndex() {
    m_sectionIndex.clear();
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.emplace(text::lowerCase(m_sections[i].name), i);
}

IniText IniText::parse(std::string_view bytes) {
    IniText content;
    if (bytes.substr(0, kBom.size()) == kBom) {
        content.m_hasBom = true;
        bytes.remove_prefix(kBom.size());
    }
    // A file written on Windows in its code page is taken in as UTF-8, and written back so.
    std::string converted;
    bytes = text::utf8FromWindowsText(bytes, converted);
    Section* current = nullptr;
    std::size_t pos = 0;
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
        if (!body.empty() && body.front() == '[' && close != std::string_view::npos) {
            Section section;
            section.header = line;
            section.name = body.substr(1, close - 1);
            content.m_sectionIndex.emplace(text::lowerCase(section.name),
                                           content.m_sections.size());
            content.m_sections.push_back(std::move(section));
            current = &content.m_sections.back();
            continue;
        }
        if (current == nullptr) {
            content.m_preamble.emplace_back(line);
            continue;
        }
        Line entry;
        entry.text = line;
        const std::size_t eq = line.find('=');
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

std::string IniText::toBytes() const {
    std::string out;
    if (m_hasBom)
        out += kBom;
    for (const std::string& line : m_preamble)
        out.append(line).append("\r\n");
    for (const Section& section : m_sections) {
        out.append(section.header).append("\r\n");
        for (const Line& line : section.lines)
            out.append(line.text).append("\r\n");
    }
    return out;
}

const IniText::Section* IniText::findSection(std::string_view name) const {
    const auto it = m_sectionIndex.find(text::lowerCase(name));
    return it == m_sectionIndex.end() ? nullptr : &m_sections[it->second];
}

IniText::Section* IniText::findSection(std::string_view name) {
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const std::string* IniText::find(std::string_view section, std::string_view key) const {
    const Section* found = findSection(section);
    if (found == nullptr)
        return nullptr;
    const auto it = found->keyIndex.find(text::lowerCase(trim(key)));
    return it == found->keyIndex.end() ? nullptr : &found->lines[it->second].value;
}

bool IniText::sectionExists(std::string_view section) const {
    return findSection(section) != nullptr;
}

std::vector<std::pair<std::string, std::string>>
IniText::sectionValues(std::string_view section) const {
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

std::vector<std::string> IniText::sectionNames() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const std::string& name = m_sections[i].name;
        if (m_sectionIndex.at(text::lowerCase(name)) == i)
            names.push_back(name);
    }
    return names;
}

std::string IniText::refusalOf(std::string_view section, std::string_view key,
                               std::string_view value) {
    key = trim(key);
    value = trim(value);
    if (section.empty() || hasLineBreak(section) || section.find(']') != std::string_view::npos)
        return "Invalid section name";
    if (key.empty() || hasLineBreak(key) || key.find('=') != std::string_view::npos ||
        key.front() == '[' || key.front() == ';')
        return "Invalid key name";
    if (hasLineBreak(value))
        return "Invalid value: line break";
    // One such byte would make the whole file read as Windows-1251 next time.
    if (!text::isValidUtf8(section) || !text::isValidUtf8(key) || !text::isValidUtf8(value))
        return "Invalid text: not UTF-8";
    return {};
}

IniText::Edit IniText::writeString(std::string_view section, std::string_view key,
                                   std::string_view value) {
    if (std::string refused = refusalOf(section, key, value); !refused.empty())
        return {false, std::move(refused)};
    key = trim(key);
    value = trim(value);
    Section* target = findSection(section);
    if (target == nullptr) {
        Section added;
        added.header = "[" + std::string(section) + "]";
        added.name = section;
        m_sectionIndex.emplace(text::lowerCase(section), m_sections.size());
        m_sections.push_back(std::move(added));
        target = &m_sections.back();
    }
    const std::string folded = text::lowerCase(key);
    if (const auto it = target->keyIndex.find(folded); it != target->keyIndex.end()) {
        Line& line = target->lines[it->second];
        if (line.value == value)
            return {};
        line.value = value;
        line.text = line.key + "=" + line.value;
        return {true, {}};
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
    target->lines.insert(target->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    if (at + 1 == target->lines.size())
        target->keyIndex.emplace(folded, at);
    else
        target->rebuildIndex();
    return {true, {}};
}

bool IniText::eraseSection(std::string_view section) {
    const std::string folded = text::lowerCase(section);
    const auto from = std::remove_if(m_sections.begin(), m_sections.end(), [&](const Section& s) {
        return text::lowerCase(s.name) == folded;
    });
    if (from == m_sections.end())
        return false;
    m_sections.erase(from, m_sections.end());
    rebuildIndex();
    return true;
}

bool IniText::deleteKey(std::string_view section, std::string_view key) {
    Section* target = findSection(section);
    if (target == nullptr)
        return false;
    const std::string folded = text::lowerCase(trim(key));
    if (!target->keyIndex.contains(folded))
        return false;
    std::erase_if(target->lines, [&](const Line& line) {
        return line.isKey && text::lowerCase(line.key) == folded;
    });
    target->rebuildIndex();
    return true;
}

} // namespace varnimo::format
