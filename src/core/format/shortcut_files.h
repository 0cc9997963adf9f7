#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnimo::format {

// What a shortcut file stands for: the name to show and the link.
struct ShortcutLink {
    std::string name;
    std::string link;
    bool operator==(const ShortcutLink&) const = default;
};

// The URL of an Internet shortcut's text; empty when it holds none.
std::string urlOfShortcut(std::string_view text);

// The text of an Internet shortcut for the link. An e-mail address gets "mailto:" in front
// unless it begins with it, in any letter case.
std::string urlFileText(const std::string& link);
// Whether an Internet shortcut holds the link and reads it back the same: no line break or other
// control character, no blank at either end, only UTF-8.
bool fitsUrlFile(const std::string& link);

// A desktop entry (.desktop) as written: its Name (or the file name without its extension), and
// for Type=Link its URL, for Type=Application the program its Exec starts, not looked up yet.
// Nothing for any other entry, or when the URL or the program is missing.
struct DesktopEntry {
    enum class Kind { Link, Application };
    std::string name;
    Kind kind = Kind::Link;
    std::string target;
    bool operator==(const DesktopEntry&) const = default;
};
std::optional<DesktopEntry> parseDesktopEntry(std::string_view entryText,
                                              const std::string& fileName);

// The program an Exec value starts: its first word, unquoted; nothing when it is empty or its
// quotes do not close.
std::optional<std::string> execProgram(std::string_view exec);

// The file name without its extension.
std::string stemOf(const std::string& path);

} // namespace varnimo::format
