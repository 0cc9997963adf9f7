#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varnimo::format {

// The text of a settings file of "[section]" headers and "key=value" lines, read like a Windows
// profile file. Section and key names match ignoring letter case (text::sameText), the first
// spelling is kept, and order is kept as in the text. Names and values are UTF-8: bytes that are
// not valid UTF-8 were written on Windows and are read as Windows-1251, all at once, so their
// names and values come in as UTF-8 and go out so.
class IniText {
public:
    IniText() = default;
    // Any bytes read; what is no header or key line is kept as it is.
    static IniText parse(std::string_view bytes);
    // The whole text as written: every line ends with CR LF.
    std::string toBytes() const;

    // The value, or nothing when the section or the key is missing.
    const std::string* find(std::string_view section, std::string_view key) const;

    bool sectionExists(std::string_view section) const;
    // Each key once, in text order, with the value that is read.
    std::vector<std::pair<std::string, std::string>> sectionValues(std::string_view section) const;
    // Each section name once, in text order.
    std::vector<std::string> sectionNames() const;

    // What a change did: refused (with the reason; nothing changed), taken, or taken as a change.
    struct Edit {
        bool changed = false;
        std::string refused;
    };
    // Key and value lose blanks at both ends, as they would on reading the text back. What would
    // not read back as the same section, key and value is refused: an empty name, a line break
    // anywhere, "]" in a section name, "=" in a key, a key starting with "[" or ";", text that
    // is not UTF-8.
    Edit writeString(std::string_view section, std::string_view key, std::string_view value);
    // The reason writeString would refuse, or empty.
    static std::string refusalOf(std::string_view section, std::string_view key,
                                 std::string_view value);
    // Every section of that name goes, so a later duplicate does not come into view.
    bool eraseSection(std::string_view section);
    bool deleteKey(std::string_view section, std::string_view key);

private:
    struct Line {
        std::string text; // the line as read or written, without its line break
        std::string key;  // trimmed key; empty when the line is not a key
        std::string value;
        bool isKey = false;
    };
    struct Section {
        std::string header; // the header line as read, "[name]" for new sections
        std::string name;
        std::vector<Line> lines;
        std::unordered_map<std::string, std::size_t> keyIndex; // folded key -> first line
        void rebuildIndex();
    };

    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
    void rebuildIndex();

    bool m_hasBom = false;
    std::vector<std::string> m_preamble; // lines before the first section
    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_sectionIndex; // folded name -> first
};

// Decimal with an optional sign, or hexadecimal after "0x"/"0X" (up to 32 bits, read as a
// signed 32-bit number); blanks at both ends are ignored. Anything else gives nothing.
std::optional<int> parseIniInteger(std::string_view text);

} // namespace varnimo::format
