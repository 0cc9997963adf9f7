#include "core/format/autostart_entry.h"

#include <sstream>
#include <string_view>

namespace varnimo::format {

namespace {

constexpr const char* kEntryHeader = "[Desktop Entry]";

// Characters that make the desktop entry spec ask for a quoted argument.
bool needsQuotes(const std::string& word) {
    return word.empty() || word.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
}

// The escapes of a string value in the file, applied after the Exec quoting.
std::string escapeString(const std::string& text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == ' ' && i == 0)
            escaped += "\\s";
        else
            escaped += c;
    }
    return escaped;
}

std::string unescapeString(const std::string& value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const char next = value[++i];
        text += next == 's'   ? ' '
                : next == 'n' ? '\n'
                : next == 't' ? '\t'
                : next == 'r' ? '\r'
                              : next;
    }
    return text;
}

// Splits the lines of the entry's main group into key and value.
std::optional<std::string> entryValue(const std::string& text, const std::string& wanted) {
    std::istringstream in(text);
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inGroup = line == kEntryHeader;
            continue;
        }
        const auto eq = line.find('=');
        if (!inGroup || eq == std::string::npos)
            continue;
        std::string key = line.substr(0, eq);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        if (key == wanted) {
            std::string value = line.substr(eq + 1);
            const auto first = value.find_first_not_of(' ');
            return first == std::string::npos ? std::string() : value.substr(first);
        }
    }
    return std::nullopt;
}

// Only "%%" is a literal; other field codes stay as written, so they count as arguments.
std::string expandPercent(const std::string& word) {
    std::string expanded;
    for (std::size_t i = 0; i < word.size(); ++i) {
        expanded += word[i];
        if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%')
            ++i;
    }
    return expanded;
}

} // namespace

std::string desktopExecValue(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty())
            line += ' ';
        std::string quoted;
        if (needsQuotes(word)) {
            quoted = "\"";
            for (char c : word) {
                if (c == '"' || c == '`' || c == '$' || c == '\\')
                    quoted += '\\';
                quoted += c;
            }
            quoted += '"';
        } else {
            quoted = word;
        }
        for (char c : quoted) {
            line += c;
            if (c == '%')
                line += '%';
        }
    }
    return escapeString(line);
}

std::optional<std::vector<std::string>> desktopExecWords(const std::string& value) {
    const std::string line = unescapeString(value);
    std::vector<std::string> words;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i == line.size())
            break;
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            for (++i;; ++i) {
                if (i == line.size())
                    return std::nullopt; // unterminated quote
                if (line[i] == '"')
                    break;
                if (line[i] == '\\' && i + 1 < line.size() &&
                    std::string_view("\"`$\\").find(line[i + 1]) != std::string_view::npos)
                    ++i;
                word += line[i];
            }
            ++i;
        }
        words.push_back(expandPercent(word));
    }
    return words;
}

std::optional<std::string> desktopExecProgram(const std::string& value) {
    const auto words = desktopExecWords(value);
    if (!words || words->empty())
        return std::nullopt;
    if (words->size() == 1)
        return words->front();
    // "env PROGRAM": how a program whose path cannot stand in Exec is started (see
    // autostartEntryText); an assignment would make env start something else.
    if (words->size() == 2 && words->front() == "env" &&
        words->back().find('=') == std::string::npos)
        return words->back();
    return std::nullopt;
}

std::optional<std::string> autostartProgram(const std::string& entryText) {
    const auto hidden = entryValue(entryText, "Hidden");
    if (hidden && *hidden == "true")
        return std::nullopt;
    const auto enabled = entryValue(entryText, "X-GNOME-Autostart-enabled");
    if (enabled && *enabled == "false")
        return std::nullopt;
    const auto exec = entryValue(entryText, "Exec");
    if (!exec)
        return std::nullopt;
    auto program = desktopExecProgram(*exec);
    if (!program || program->starts_with('/') || program->find('/') == std::string::npos)
        return program;
    // A relative path starts from the entry's working folder, and from nowhere without one.
    const auto value = entryValue(entryText, "Path");
    const std::string folder = value ? unescapeString(*value) : std::string();
    if (folder.empty() || folder.front() != '/')
        return std::nullopt;
    return folder + "/" + (program->starts_with("./") ? program->substr(2) : *program);
}

std::string autostartEntryText(const std::string& programPath) {
    std::string text = std::string(kEntryHeader) + "\nType=Application\nName=Varnimo\n";
    const std::size_t slash = programPath.rfind('/');
    const std::string folder = programPath.substr(0, slash == std::string::npos ? 0 : slash);
    const std::string name = slash == std::string::npos ? "" : programPath.substr(slash + 1);
    if (programPath.starts_with('/') && folder.find('%') != std::string::npos && !name.empty() &&
        name.find('=') == std::string::npos) {
        // GLib checks the program of Exec before it turns "%%" into "%", and openbox's
        // autostart never does: such a folder goes into Path, where no field code is read.
        text += "Path=" + escapeString(folder) +
                "\nExec=" + desktopExecValue({"env", "./" + name}) + "\n";
    } else {
        text += "Exec=" + desktopExecValue({programPath}) + "\n";
    }
    return text + "X-GNOME-Autostart-enabled=true\n";
}

} // namespace varnimo::format
