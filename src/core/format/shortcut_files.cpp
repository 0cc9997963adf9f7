/*
 * Reads and writes Internet shortcuts and reads desktop entries, both through IniText as sections
 * of keys. For a desktop entry the Type value decides which key gives the target: URL is only
 * unescaped, while Exec is unescaped and then cut down to its program by execProgram. fitsUrlFile
 * tells beforehand whether a link can go into urlFileText, which does no checking of its own.
 */
#include "core/format/shortcut_files.h"

#include "core/format/ini_text.h"
#include "core/model/link_kind.h"
#include "core/model/link_services.h"
#include "core/model/names.h"
#include "core/text/text_case.h"
#include "core/text/text_encoding.h"

#include <algorithm>

namespace varnimo::format {

namespace {

constexpr std::string_view kUrlSection = "InternetShortcut";
constexpr std::string_view kEntryGroup = "Desktop Entry";

// The string escapes of desktop entry values.
std::string unescapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and stays as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        // Any other escaped character stands for itself, so a double backslash becomes one and
        // "\;" becomes ";".
        out += next == 's'   ? ' '
               : next == 'n' ? '\n'
               : next == 't' ? '\t'
               : next == 'r' ? '\r'
                             : next;
    }
    return out;
}

// A value as read, or empty.
std::string valueOf(const IniText& entry, std::string_view key) {
    const std::string* value = entry.find(kEntryGroup, key);
    return value != nullptr ? *value : std::string();
}

} // namespace

std::string stemOf(const std::string& path) {
    std::string name(model::fileNamePart(path));
    const std::string_view extension = model::extensionOf(name);
    name.resize(name.size() - extension.size());
    return name;
}

std::string urlOfShortcut(std::string_view text) {
    const IniText shortcut = IniText::parse(text);
    const std::string* url = shortcut.find(kUrlSection, "URL");
    return url != nullptr ? *url : std::string();
}

std::string urlFileText(const std::string& link) {
    std::string url = link;
    // 7 is the length of "mailto:"; an address that has the prefix as "MailTo:" is written
    // unchanged.
    if (model::isEmail(link) && !text::sameText(text::leftChars(link, 7), "mailto:"))
        url = "mailto:" + link;
    return "[InternetShortcut]\r\nURL=" + url + "\r\n";
}

bool fitsUrlFile(const std::string& link) {
    // Blanks at the ends would be trimmed when the value is read back, so such a link could not
    // return the same.
    if (link.empty() || link.front() == ' ' || link.back() == ' ' || !text::isValidUtf8(link))
        return false;
    // Without the cast, bytes of non-ASCII UTF-8 characters would be negative where char is signed
    // and would count as control characters.
    return std::none_of(link.begin(), link.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::optional<std::string> execProgram(std::string_view exec) {
    std::size_t i = 0;
    while (i < exec.size() && (exec[i] == ' ' || exec[i] == '\t'))
        ++i;
    if (i == exec.size())
        return std::nullopt;
    std::string program;
    // An unquoted program ends at the first blank; a quoted one may hold blanks, so "/opt/my
    // app/run" in quotes followed by %U gives /opt/my app/run.
    if (exec[i] != '"') {
        while (i < exec.size() && exec[i] != ' ' && exec[i] != '\t')
            program += exec[i++];
        return program;
    }
    for (++i; i < exec.size(); ++i) {
        if (exec[i] == '"')
            return program.empty() ? std::nullopt : std::optional<std::string>(program);
        // The character after a backslash is taken literally, so an escaped quote does not end the
        // program.
        if (exec[i] == '\\' && i + 1 < exec.size())
            ++i;
        program += exec[i];
    }
    return std::nullopt;
}

std::optional<DesktopEntry> parseDesktopEntry(std::string_view entryText,
                                              const std::string& fileName) {
    const IniText entry = IniText::parse(text::utf8FromWindowsText(std::string(entryText)));
    if (!entry.sectionExists(kEntryGroup))
        return std::nullopt;
    std::string name = unescapeValue(valueOf(entry, "Name"));
    if (name.empty())
        name = stemOf(fileName);
    const std::string type = valueOf(entry, "Type");
    if (type == "Link") {
        std::string url = unescapeValue(valueOf(entry, "URL"));
        if (url.empty())
            return std::nullopt;
        return DesktopEntry{std::move(name), DesktopEntry::Kind::Link, std::move(url)};
    }
    if (type == "Application") {
        // Two layers of escapes come off in this order: four backslashes inside a quoted Exec
        // become two in unescapeValue, then one in execProgram.
        std::optional<std::string> program = execProgram(unescapeValue(valueOf(entry, "Exec")));
        if (!program)
            return std::nullopt;
        return DesktopEntry{std::move(name), DesktopEntry::Kind::Application, std::move(*program)};
    }
    return std::nullopt;
}

} // namespace varnimo::format
