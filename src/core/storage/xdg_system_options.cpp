/*
 * Stores two desktop settings under the user's configuration directory: start at login, as an
 * autostart desktop entry, and the menu delay, as a key in an ini file. The Exec value is built by
 * desktopExecValue and taken apart by desktopExecProgram, which undo each other's escaping for
 * ordinary paths. Autorun counts as set only when the entry's program is exactly this object's
 * program path.
 */
#include "core/storage/xdg_system_options.h"

#include "core/storage/atomic_file.h"
#include "core/storage/ini_file.h"

#include <cstdlib>
#include <sstream>

namespace varnimo::storage {

namespace fs = std::filesystem;

namespace {

constexpr const char* kEntryGroup = "[Desktop Entry]";

// Characters that make the desktop entry spec ask for a quoted argument.
bool needsQuotes(const std::string& path) {
    return path.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
}

// Splits the lines of the entry's main group into key and value.
std::optional<std::string> entryValue(const std::string& text, const std::string& wanted) {
    std::istringstream in(text);
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        // getline leaves the CR of a CR LF ending, which would spoil the header comparison and the
        // value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inGroup = line == kEntryGroup;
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

} // namespace

// Escapes in two layers, the argument's quoting first and the file's string escapes second. The
// path /opt/a$b becomes "/opt/a\$b" with its quotes, and then "/opt/a\\$b" in the file.
std::string desktopExecValue(const std::string& path) {
    std::string arg;
    if (needsQuotes(path)) {
        arg = "\"";
        for (char c : path) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                arg += '\\';
            arg += c;
        }
        arg += '"';
    } else {
        arg = path;
    }
    // A literal percent sign is doubled in Exec; then the string escapes of the file.
    std::string value;
    for (char c : arg) {
        if (c == '%')
            value += "%%";
        else if (c == '\\')
            value += "\\\\";
        else
            value += c;
    }
    return value;
}

// Undoes the layers in reverse order: file escapes and doubled percent signs first, quoting
// second. Gives nullopt when the value holds more than a program, since such an entry cannot be
// matched to a plain path.
std::optional<std::string> desktopExecProgram(const std::string& value) {
    std::string arg;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            // An unknown escape gives the character itself, which also covers the doubled
            // backslash.
            arg += next == 's'   ? ' '
                   : next == 'n' ? '\n'
                   : next == 't' ? '\t'
                   : next == 'r' ? '\r'
                                 : next;
        } else if (value[i] == '%' && i + 1 < value.size() && value[i + 1] == '%') {
            arg += '%';
            ++i;
        } else {
            arg += value[i];
        }
    }
    if (arg.empty())
        return std::nullopt;
    if (arg.front() != '"') {
        // Unquoted: the program is the first word, and only the whole value may name it.
        return arg.find(' ') == std::string::npos ? std::optional<std::string>(arg) : std::nullopt;
    }
    std::string program;
    std::size_t i = 1;
    for (; i < arg.size() && arg[i] != '"'; ++i) {
        if (arg[i] == '\\' && i + 1 < arg.size())
            ++i;
        program += arg[i];
    }
    // The closing quote has to be the last character. In "/opt/a" --x the loop stops at 7 while
    // the last index is 11; without a closing quote it stops at the size, one past the last index.
    if (i != arg.size() - 1)
        return std::nullopt; // unterminated, or more arguments after the program
    return program;
}

XdgSystemOptions::XdgSystemOptions(fs::path configHome, std::string programPath)
    : m_configHome(std::move(configHome)), m_programPath(std::move(programPath)) {}

fs::path XdgSystemOptions::configHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored, as the base directory specification asks.
    if (xdg != nullptr && fs::path(xdg).is_absolute())
        return xdg;
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr && *home != '\0' ? home : "/tmp") / ".config";
}

fs::path XdgSystemOptions::autostartFile() const {
    return m_configHome / "autostart" / "varnimo.desktop";
}

fs::path XdgSystemOptions::delayFile() const {
    return m_configHome / "varnimo" / "desktop.ini";
}

std::optional<std::string> autostartProgram(const std::string& entryText) {
    const auto hidden = entryValue(entryText, "Hidden");
    // Hidden=true means the entry is to be treated as if it were deleted, whatever its Exec says.
    if (hidden && *hidden == "true")
        return std::nullopt;
    const auto exec = entryValue(entryText, "Exec");
    if (!exec)
        return std::nullopt;
    return desktopExecProgram(*exec);
}

bool XdgSystemOptions::autorunIsSet() {
    const auto text = storage::readWholeFile(autostartFile());
    if (!text)
        return false;
    const auto program = autostartProgram(*text);
    // An entry that starts a copy of the program from another path reads as not set.
    return program && *program == m_programPath;
}

bool XdgSystemOptions::setAutorun(bool on) {
    const fs::path file = autostartFile();
    std::error_code ec;
    if (!on) {
        fs::remove(file, ec);
        return true;
    }
    // The error is not looked at here: without the folder the write below fails and gives the
    // answer.
    fs::create_directories(file.parent_path(), ec);
    const std::string text = std::string(kEntryGroup) + "\nType=Application\nName=Varnimo\nExec=" +
                             desktopExecValue(m_programPath) + "\nX-GNOME-Autostart-enabled=true\n";
    return !storage::writeFileAtomically(file, text).has_value();
}

std::optional<std::string> XdgSystemOptions::readMenuShowDelay() {
    const fs::path file = delayFile();
    std::error_code ec;
    if (!fs::exists(file, ec))
        return std::string("0");
    // IniFile treats an unreadable file as empty and would answer "0"; this check keeps that case
    // apart as nullopt. A missing file or key does mean "0".
    if (!storage::readWholeFile(file))
        return std::nullopt;
    IniFile ini(file);
    return ini.readString("Desktop", "MenuShowDelay", "0");
}

bool XdgSystemOptions::writeMenuShowDelay(int milliseconds) {
    const fs::path file = delayFile();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Loads the present file first, so its other keys survive the write; a missing file starts
    // empty.
    IniFile ini(file);
    return ini.writeString("Desktop", "MenuShowDelay", std::to_string(milliseconds));
}

} // namespace varnimo::storage
