#include "desktop/history/browser_profiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>

namespace varnimo::history {

namespace fs = std::filesystem;
using platform::BrowserFamily;

namespace {

// A browser with thousands of profiles is not read whole.
constexpr std::size_t kMaxFiles = 16;
// /proc files of a sane process are small; a hostile one may not be.
constexpr std::streamsize kMaxProcBytes = 1 << 20;

std::string readSmallFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(kMaxProcBytes), '\0');
    in.read(bytes.data(), kMaxProcBytes);
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

std::vector<std::string> splitAtNul(const std::string& bytes) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            end = bytes.size();
        parts.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

using Accept = bool (*)(const std::string& value);
bool anyValue(const std::string&) {
    return true;
}

// A command line that its program rewrote into one line of blanks (Chromium retitles its
// browser process so): the value after `name` is the longest run of words up to a blank that
// `accept` takes, so a folder with blanks in its name is found whole.
std::optional<std::string> joinedArgument(const std::string& line, std::string_view name,
                                          Accept accept) {
    for (const char after : {'=', ' '}) {
        const std::string key = " " + std::string(name) + after;
        const std::size_t at = line.find(key);
        if (at == std::string::npos)
            continue;
        const std::string rest = line.substr(at + key.size());
        if (accept == anyValue)
            return rest.substr(0, rest.find(' '));
        std::optional<std::string> longest;
        for (std::size_t end = rest.find(' ');; end = rest.find(' ', end + 1)) {
            if (std::string value = rest.substr(0, end); !value.empty() && accept(value))
                longest = std::move(value);
            if (end == std::string::npos)
                break;
        }
        if (longest)
            return longest;
    }
    return std::nullopt;
}

// The value of `--name=value` or `--name value` (Firefox also takes one dash).
std::optional<std::string> argument(const std::vector<std::string>& arguments,
                                    std::initializer_list<std::string_view> names,
                                    Accept accept = anyValue) {
    for (std::size_t i = 1; i < arguments.size(); ++i)
        for (const std::string_view name : names) {
            const std::string& a = arguments[i];
            if (a == name && i + 1 < arguments.size())
                return arguments[i + 1];
            if (a.size() > name.size() + 1 && a.starts_with(name) && a[name.size()] == '=')
                return a.substr(name.size() + 1);
        }
    if (arguments.size() == 1)
        for (const std::string_view name : names)
            if (auto value = joinedArgument(arguments.front(), name, accept))
                return value;
    return std::nullopt;
}

bool isFolderPath(const std::string& value) {
    std::error_code error;
    return fs::is_directory(value, error);
}

struct Homes {
    fs::path home;
    fs::path config;
};

// The process's own folders: it may have been started with other ones than this program.
Homes homesOf(const ProcessStart& start) {
    const auto variable = [&start](const char* name) -> std::string {
        if (const auto it = start.environment.find(name); it != start.environment.end())
            return it->second;
        const char* own = std::getenv(name);
        return own != nullptr ? own : "";
    };
    Homes homes{variable("HOME"), variable("XDG_CONFIG_HOME")};
    if (homes.config.empty() || homes.config.is_relative())
        homes.config = homes.home / ".config";
    return homes;
}

// The process that holds a profile names itself in a lock link: Chromium's
// `SingletonLock` -> "host-PID", Firefox's `lock` -> "address:+PID".
bool lockedBy(const fs::path& lock, std::uint32_t processId) {
    if (processId == 0)
        return false;
    std::error_code error;
    const std::string target = fs::read_symlink(lock, error).string();
    if (error)
        return false;
    const std::size_t cut = target.find_last_of("-+");
    return cut != std::string::npos && target.substr(cut + 1) == std::to_string(processId);
}

// Chromium's user data folders of the browser by its window class.
std::vector<fs::path> chromiumDataFolders(std::string_view className, const Homes& homes) {
    const std::string name = lower(className);
    const fs::path flatpak = homes.home / ".var/app";
    const fs::path snap = homes.home / "snap";
    std::vector<fs::path> out;
    if (name.starts_with("chromium")) {
        out = {homes.config / "chromium", snap / "chromium/common/chromium",
               flatpak / "org.chromium.Chromium/config/chromium"};
    } else if (name.starts_with("google-chrome")) {
        // google-chrome, google-chrome-beta, google-chrome-unstable: the folder's own name.
        out = {homes.config / name, flatpak / "com.google.Chrome/config/google-chrome"};
    } else if (name.starts_with("brave-browser")) {
        std::string folder = "Brave-Browser";
        if (name.size() > 13) { // "-beta", "-nightly"
            folder +=
                "-" + std::string(1, static_cast<char>(std::toupper(name[14]))) + name.substr(15);
        }
        out = {homes.config / "BraveSoftware" / folder,
               snap / "brave/current/.config/BraveSoftware" / folder,
               flatpak / "com.brave.Browser/config/BraveSoftware" / folder};
    } else if (name.starts_with("vivaldi")) {
        out = {homes.config / (name == "vivaldi-stable" ? "vivaldi" : name),
               homes.config / "vivaldi", flatpak / "com.vivaldi.Vivaldi/config/vivaldi"};
    } else if (name.starts_with("microsoft-edge")) {
        out = {homes.config / name, homes.config / "microsoft-edge",
               flatpak / "com.microsoft.Edge/config/microsoft-edge"};
    } else if (name.starts_with("opera")) {
        out = {homes.config / "opera"};
    }
    return out;
}

// The profiles of one user data folder: the one named on the command line first, then
// "Default", then the others ("Profile 1", ...).
void chromiumProfiles(const fs::path& data, const std::optional<std::string>& named,
                      std::vector<fs::path>& out) {
    if (named && isFile(data / *named / "History"))
        out.push_back(data / *named / "History");
    if (isFile(data / "Default" / "History"))
        out.push_back(data / "Default" / "History");
    std::error_code error;
    std::vector<fs::path> others;
    for (fs::directory_iterator it(data, error), end; !error && it != end; it.increment(error)) {
        const std::string folder = it->path().filename().string();
        if (folder.starts_with("Profile ") && isFile(it->path() / "History"))
            others.push_back(it->path() / "History");
        if (others.size() >= kMaxFiles)
            break;
    }
    std::sort(others.begin(), others.end());
    out.insert(out.end(), others.begin(), others.end());
}

std::vector<fs::path> chromiumFiles(std::string_view className, std::uint32_t processId,
                                    const ProcessStart& start) {
    const std::optional<std::string> named = argument(start.arguments, {"--profile-directory"});
    std::vector<fs::path> out;
    if (const auto data = argument(start.arguments, {"--user-data-dir"}, isFolderPath)) {
        chromiumProfiles(*data, named, out);
        return out;
    }
    std::vector<fs::path> folders = chromiumDataFolders(className, homesOf(start));
    // The folder the window's process holds goes first.
    std::stable_partition(folders.begin(), folders.end(), [processId](const fs::path& folder) {
        return lockedBy(folder / "SingletonLock", processId);
    });
    for (const fs::path& folder : folders)
        if (isFolder(folder))
            chromiumProfiles(folder, named, out);
    return out;
}

std::vector<fs::path> firefoxRoots(std::string_view className, const Homes& homes) {
    const fs::path flatpak = homes.home / ".var/app";
    if (lower(className).starts_with("librewolf"))
        return {homes.home / ".librewolf", homes.config / "librewolf/librewolf",
                flatpak / "io.gitlab.librewolf-community/.librewolf"};
    return {homes.home / ".mozilla/firefox", homes.config / "mozilla/firefox",
            homes.home / "snap/firefox/common/.mozilla/firefox",
            flatpak / "org.mozilla.firefox/.mozilla/firefox",
            flatpak / "org.mozilla.firefox/config/mozilla/firefox"};
}

struct IniProfile {
    std::string name;
    fs::path folder;
    bool isDefault = false;
};

// profiles.ini: [ProfileN] Name=, Path=, IsRelative=, Default=1, and [Install...] Default=
// naming the profile each installation uses.
std::vector<IniProfile> profilesIni(const fs::path& root) {
    std::ifstream in(root / "profiles.ini");
    std::vector<IniProfile> profiles;
    std::vector<std::string> installDefaults;
    std::string line;
    std::string section;
    IniProfile current;
    bool relative = true;
    std::string path;
    const auto close = [&] {
        if (section.starts_with("Profile") && !path.empty()) {
            current.folder = relative ? root / path : fs::path(path);
            profiles.push_back(current);
        }
        current = {};
        relative = true;
        path.clear();
    };
    while (profiles.size() < kMaxFiles && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('[') && line.ends_with(']')) {
            close();
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (section.starts_with("Install") && key == "Default")
            installDefaults.push_back(value);
        else if (key == "Name")
            current.name = value;
        else if (key == "Path")
            path = value;
        else if (key == "IsRelative")
            relative = value != "0";
        else if (key == "Default")
            current.isDefault = value == "1";
    }
    close();
    for (IniProfile& profile : profiles)
        for (const std::string& installed : installDefaults)
            if (profile.folder == root / installed || profile.folder == fs::path(installed))
                profile.isDefault = true;
    std::stable_partition(profiles.begin(), profiles.end(),
                          [](const IniProfile& p) { return p.isDefault; });
    return profiles;
}

std::vector<fs::path> firefoxFiles(std::string_view className, std::uint32_t processId,
                                   const ProcessStart& start) {
    std::vector<fs::path> out;
    if (const auto folder = argument(start.arguments, {"-profile", "--profile"}, isFolderPath)) {
        if (isFile(fs::path(*folder) / "places.sqlite"))
            out.push_back(fs::path(*folder) / "places.sqlite");
        return out;
    }
    const std::optional<std::string> named = argument(start.arguments, {"-P", "--P"});
    std::vector<fs::path> folders;
    for (const fs::path& root : firefoxRoots(className, homesOf(start))) {
        std::vector<IniProfile> profiles = profilesIni(root);
        if (named)
            std::stable_partition(profiles.begin(), profiles.end(),
                                  [&named](const IniProfile& p) { return p.name == *named; });
        for (const IniProfile& profile : profiles)
            folders.push_back(profile.folder);
    }
    std::stable_partition(folders.begin(), folders.end(), [processId](const fs::path& folder) {
        return lockedBy(folder / "lock", processId);
    });
    for (const fs::path& folder : folders)
        if (isFile(folder / "places.sqlite") &&
            std::find(out.begin(), out.end(), folder / "places.sqlite") == out.end())
            out.push_back(folder / "places.sqlite");
    return out;
}

} // namespace

ProcessStart processStart(std::uint32_t processId) {
    ProcessStart start;
    if (processId == 0)
        return start;
    const fs::path proc = fs::path("/proc") / std::to_string(processId);
    start.arguments = splitAtNul(readSmallFile(proc / "cmdline"));
    for (const std::string& pair : splitAtNul(readSmallFile(proc / "environ"))) {
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos && equals > 0)
            start.environment.emplace(pair.substr(0, equals), pair.substr(equals + 1));
    }
    return start;
}

std::vector<fs::path> historyFiles(BrowserFamily family, std::string_view className,
                                   std::uint32_t processId, const ProcessStart& start) {
    std::vector<fs::path> files = family == BrowserFamily::Chromium
                                      ? chromiumFiles(className, processId, start)
                                      : firefoxFiles(className, processId, start);
    if (files.size() > kMaxFiles)
        files.resize(kMaxFiles);
    return files;
}

} // namespace varnimo::history
