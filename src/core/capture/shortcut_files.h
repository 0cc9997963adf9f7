#pragma once

#include "core/format/shortcut_files.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnimo::capture {

using format::ShortcutLink;

// An Internet shortcut (.url): the file name without its extension, and the value of URL in
// [InternetShortcut], empty when absent or when the file cannot be read.
ShortcutLink readUrlFile(const std::string& path);
// A desktop entry (.desktop) as a link: Type=Link gives its URL; Type=Application gives the
// program its Exec starts, found on `searchPath` (a PATH value) when it is a bare name. The name
// is the entry's Name, or the file name without its extension. Nothing for any other entry, or
// when the program cannot be found.
std::optional<ShortcutLink> desktopEntryLink(std::string_view entryText,
                                             const std::string& fileName,
                                             std::string_view searchPath);
// The same for a file, with the process's PATH.
std::optional<ShortcutLink> readDesktopEntry(const std::string& path);

// The target of a Windows shell link (.lnk) file: its local path, or else its relative path
// taken from the link's folder; empty when the file is missing, unreadable or no shell link.
std::string shellLinkTarget(const std::string& path);

// An executable file of that name in one of the folders of a PATH value; a name holding "/" is
// taken as it stands when it is an executable file.
std::optional<std::string> findOnPath(const std::string& program, std::string_view searchPath);

} // namespace varnimo::capture
