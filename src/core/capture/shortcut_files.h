#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnimo::capture {

// What a shortcut file stands for: the name to show and the link.
struct ShortcutLink {
    std::string name;
    std::string link;
    bool operator==(const ShortcutLink&) const = default;
};

// An Internet shortcut (.url): the file name without its extension, and the value of URL in
// [InternetShortcut], empty when absent or when the file cannot be read.
ShortcutLink readUrlFile(const std::string& path);
// The URL of an Internet shortcut's text; empty when it holds none.
std::string urlOfShortcut(std::string_view text);

// The text of an Internet shortcut for the link. An e-mail address gets "mailto:" in front
// unless it begins with it, in any letter case.
std::string urlFileText(const std::string& link);
// Whether an Internet shortcut holds the link and reads it back the same: no line break or other
// control character, no blank at either end, only UTF-8.
bool fitsUrlFile(const std::string& link);

// A desktop entry (.desktop) as a link: Type=Link gives its URL; Type=Application gives the
// program its Exec starts, found on `searchPath` (a PATH value) when it is a bare name. The name
// is the entry's Name, or the file name without its extension. Nothing for any other entry, or
// when the program cannot be found.
std::optional<ShortcutLink> desktopEntryLink(std::string_view entryText,
                                             const std::string& fileName,
                                             std::string_view searchPath);
// The same for a file, with the process's PATH.
std::optional<ShortcutLink> readDesktopEntry(const std::string& path);

// The program an Exec value starts: its first word, unquoted; nothing when it is empty or its
// quotes do not close.
std::optional<std::string> execProgram(std::string_view exec);

// An executable file of that name in one of the folders of a PATH value; a name holding "/" is
// taken as it stands when it is an executable file.
std::optional<std::string> findOnPath(const std::string& program, std::string_view searchPath);

} // namespace varnimo::capture
