#include "core/capture/shortcut_files.h"

#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "core/storage/atomic_file.h"
#include "core/storage/ini_file.h"
#include "core/text/text_case.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace varnimo::capture {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUrlSection = "InternetShortcut";
constexpr std::string_view kEntryGroup = "Desktop Entry";

std::string stemOf(const std::string& path) {
    std::string name(model::fileNamePart(path));
    const std::string_view extension = model::extensionOf(name);
    name.resize(name.size() - extension.size());
    return name;
}

// The string escapes of desktop entry values.
std::string unescapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += next == 's'   ? ' '
               : next == 'n' ? '\n'
               : next == 't' ? '\t'
               : next == 'r' ? '\r'
                             : next;
    }
    return out;
}

bool isExecutableFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string urlOfShortcut(std::string_view text) {
    return storage::IniFile::fromBytes(text).readString(kUrlSection, "URL", "");
}

ShortcutLink readUrlFile(const std::string& path) {
    ShortcutLink result{stemOf(path), {}};
    if (const std::optional<std::string> bytes = storage::readWholeFile(path))
        result.link = urlOfShortcut(*bytes);
    return result;
}

std::string urlFileText(const std::string& link) {
    std::string url = link;
    if (model::isEmail(link) && !text::sameText(text::leftChars(link, 7), "mailto:"))
        url = "mailto:" + link;
    return "[InternetShortcut]\r\nURL=" + url + "\r\n";
}

bool fitsUrlFile(const std::string& link) {
    if (link.empty() || link.front() == ' ' || link.back() == ' ' || !text::isValidUtf8(link))
        return false;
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
    if (exec[i] != '"') {
        while (i < exec.size() && exec[i] != ' ' && exec[i] != '\t')
            program += exec[i++];
        return program;
    }
    for (++i; i < exec.size(); ++i) {
        if (exec[i] == '"')
            return program.empty() ? std::nullopt : std::optional<std::string>(program);
        if (exec[i] == '\\' && i + 1 < exec.size())
            ++i;
        program += exec[i];
    }
    return std::nullopt;
}

std::optional<std::string> findOnPath(const std::string& program, std::string_view searchPath) {
    if (program.empty())
        return std::nullopt;
    if (program.find('/') != std::string::npos)
        return isExecutableFile(program) ? std::optional<std::string>(program) : std::nullopt;
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string_view::npos)
            end = searchPath.size();
        const std::string_view folder = searchPath.substr(start, end - start);
        // An empty entry is the working folder, which a launcher must not depend on.
        if (!folder.empty() && folder.front() == '/') {
            const std::string candidate = (fs::path(folder) / program).string();
            if (isExecutableFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<ShortcutLink> desktopEntryLink(std::string_view entryText,
                                             const std::string& fileName,
                                             std::string_view searchPath) {
    const storage::IniFile entry =
        storage::IniFile::fromBytes(text::utf8FromWindowsText(std::string(entryText)));
    if (!entry.sectionExists(kEntryGroup))
        return std::nullopt;
    std::string name = unescapeValue(entry.readString(kEntryGroup, "Name", ""));
    if (name.empty())
        name = stemOf(fileName);
    const std::string type = entry.readString(kEntryGroup, "Type", "");
    if (type == "Link") {
        const std::string url = unescapeValue(entry.readString(kEntryGroup, "URL", ""));
        if (url.empty())
            return std::nullopt;
        return ShortcutLink{name, url};
    }
    if (type == "Application") {
        const std::optional<std::string> program =
            execProgram(unescapeValue(entry.readString(kEntryGroup, "Exec", "")));
        if (!program)
            return std::nullopt;
        const std::optional<std::string> found = findOnPath(*program, searchPath);
        if (!found)
            return std::nullopt;
        return ShortcutLink{name, *found};
    }
    return std::nullopt;
}

std::optional<ShortcutLink> readDesktopEntry(const std::string& path) {
    const std::optional<std::string> bytes = storage::readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    const char* searchPath = std::getenv("PATH");
    return desktopEntryLink(*bytes, path, searchPath != nullptr ? searchPath : "");
}

} // namespace varnimo::capture
