/*
 * Keeps two desktop settings in files under the user's configuration folder: whether the program
 * starts with the session, and a menu delay. Reading the autostart state parses the entry,
 * resolves its program word through the search path and compares the result with this program's
 * own path. The delay goes through an ini file, where a missing file and an unreadable one give
 * different answers. Nothing is cached, so changes made outside the program show at the next call.
 */
#include "core/storage/xdg_system_options.h"

#include "core/format/autostart_entry.h"
#include "core/storage/atomic_file.h"
#include "core/storage/ini_file.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace varnimo::storage {

namespace fs = std::filesystem;

namespace {

// Resolves symbolic links on both sides before comparing. If either path cannot be resolved, for
// instance because the file is gone, the plain strings decide.
bool sameProgram(const std::string& a, const std::string& b) {
    std::error_code ecA;
    std::error_code ecB;
    const fs::path realA = fs::canonical(a, ecA);
    const fs::path realB = fs::canonical(b, ecB);
    if (!ecA && !ecB)
        return realA == realB;
    return a == b;
}

} // namespace

std::optional<std::string> findProgram(const std::string& program, const std::string& searchPath) {
    if (program.empty())
        return std::nullopt;
    // A word with a slash is returned as it is, without a check that the file exists.
    if (program.find('/') != std::string::npos)
        return program;
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        // The last part has no ':' behind it, so npos is cut to the length. In "/usr/bin:/bin" the
        // parts end at 8 and 13, and start then becomes 14, which ends the loop.
        const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
        const std::string folder = searchPath.substr(start, end - start);
        // Must move on before the test for an empty part, whose continue would otherwise repeat
        // the same part forever.
        start = end + 1;
        // An empty part would mean the current folder, which is nobody's choice here.
        if (folder.empty())
            continue;
        const fs::path candidate = fs::path(folder) / program;
        std::error_code ec;
        // The file type is tested too, because a folder can also pass the X_OK test.
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return std::nullopt;
}

XdgSystemOptions::XdgSystemOptions(fs::path configHome, std::string programPath,
                                   std::optional<std::string> searchPath)
    : m_configHome(std::move(configHome)), m_programPath(std::move(programPath)),
      m_searchPath(std::move(searchPath)) {}

fs::path XdgSystemOptions::configHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && fs::path(xdg).is_absolute())
        return xdg;
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the result is then /tmp/.config.
    return fs::path(home != nullptr && *home != '\0' ? home : "/tmp") / ".config";
}

fs::path XdgSystemOptions::autostartFile() const {
    return m_configHome / "autostart" / "varnimo.desktop";
}

fs::path XdgSystemOptions::delayFile() const {
    return m_configHome / "varnimo" / "desktop.ini";
}

bool XdgSystemOptions::autorunIsSet() {
    const auto text = storage::readWholeFile(autostartFile());
    if (!text)
        return false;
    const auto program = format::autostartProgram(*text);
    if (!program)
        return false;
    const char* path = std::getenv("PATH");
    // The path given to the constructor wins, even if empty, then $PATH. With neither, only a
    // program word holding a slash can be found.
    const auto found = findProgram(*program, m_searchPath      ? *m_searchPath
                                             : path != nullptr ? std::string(path)
                                                               : std::string());
    return found && sameProgram(*found, m_programPath);
}

bool XdgSystemOptions::setAutorun(bool on) {
    const fs::path file = autostartFile();
    std::error_code ec;
    if (!on) {
        fs::remove(file, ec);
        return true;
    }
    // The error is not examined here: if the folder is still missing, the write below fails and
    // gives false.
    fs::create_directories(file.parent_path(), ec);
    return !storage::writeFileAtomically(file, format::autostartEntryText(m_programPath))
                .has_value();
}

std::optional<std::string> XdgSystemOptions::readMenuShowDelay() {
    const fs::path file = delayFile();
    std::error_code ec;
    if (!fs::exists(file, ec))
        return std::string("0");
    // Only a probe, its text is dropped: a file that exists but cannot be read gives nothing, not
    // the default "0".
    if (!storage::readWholeFile(file))
        return std::nullopt;
    IniFile ini(file);
    return ini.readString("Desktop", "MenuShowDelay", "0");
}

bool XdgSystemOptions::writeMenuShowDelay(int milliseconds) {
    const fs::path file = delayFile();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    IniFile ini(file);
    return ini.writeString("Desktop", "MenuShowDelay", std::to_string(milliseconds));
}

} // namespace varnimo::storage
