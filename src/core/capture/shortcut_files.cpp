#include "core/capture/shortcut_files.h"

#include "core/format/shell_link.h"
#include "core/model/file_checks.h"
#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "core/storage/atomic_file.h"

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace varnimo::capture {

namespace fs = std::filesystem;

namespace {

bool isExecutableFile(const std::string& path) {
    std::error_code ec;
    // Folders commonly carry the execute permission too, so access alone would accept them. The
    // error code form makes a missing path false instead of an exception.
    return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

ShortcutLink readUrlFile(const std::string& path) {
    ShortcutLink result{format::stemOf(path), {}};
    if (const std::optional<std::string> bytes = storage::readWholeFile(path))
        result.link = format::urlOfShortcut(*bytes);
    return result;
}

std::optional<std::string> findOnPath(const std::string& program, std::string_view searchPath) {
    if (program.empty())
        return std::nullopt;
    if (program.find('/') != std::string::npos)
        return isExecutableFile(program) ? std::optional<std::string>(program) : std::nullopt;
    std::size_t start = 0;
    // After the last entry start becomes size + 1, which ends the loop. For "/usr/bin:/bin", 13
    // characters long, it goes 0, 9, 14.
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string_view::npos)
            end = searchPath.size();
        const std::string_view folder = searchPath.substr(start, end - start);
        // An empty entry is the working folder, which a launcher must not depend on.
        if (!folder.empty() && folder.front() == '/') {
            // Folders are tried in order and the first executable wins, so an earlier folder hides
            // a later one.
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
    std::optional<format::DesktopEntry> entry = format::parseDesktopEntry(entryText, fileName);
    if (!entry)
        return std::nullopt;
    if (entry->kind == format::DesktopEntry::Kind::Link)
        return ShortcutLink{std::move(entry->name), std::move(entry->target)};
    const std::optional<std::string> found = findOnPath(entry->target, searchPath);
    if (!found)
        return std::nullopt;
    return ShortcutLink{std::move(entry->name), *found};
}

std::string shellLinkTarget(const std::string& path) {
    if (!model::fileExists(path))
        return {};
    const std::optional<std::string> bytes = storage::readWholeFile(path);
    if (!bytes)
        return {};
    format::ShellLinkTarget target = format::readShellLink(*bytes);
    if (!target.localPath.empty())
        return target.localPath;
    std::string& relative = target.relativePath;
    if (relative.empty())
        return {};
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::error_code ec;
    fs::path folder = fs::absolute(fs::path(path), ec).parent_path();
    if (ec)
        folder = fs::path(path).parent_path();
    return (folder / relative).lexically_normal().string();
}

std::optional<ShortcutLink> readDesktopEntry(const std::string& path) {
    const std::optional<std::string> bytes = storage::readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    const char* searchPath = std::getenv("PATH");
    // getenv gives null when PATH is unset, and a string_view must not be built from null. With an
    // empty search path a program written with "/" can still be found.
    return desktopEntryLink(*bytes, path, searchPath != nullptr ? searchPath : "");
}

} // namespace varnimo::capture
