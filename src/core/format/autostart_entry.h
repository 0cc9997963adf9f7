#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varnimo::format {

// The program an autostart entry's text starts, as it names it (a relative name made absolute
// against the entry's Path); nothing when the entry is hidden or disabled, names no single
// program or is not an entry.
std::optional<std::string> autostartProgram(const std::string& entryText);

// The whole autostart entry that starts exactly `programPath`.
std::string autostartEntryText(const std::string& programPath);

// An Exec value (as the file holds it) that passes exactly these words, quoted and escaped as
// desktop entries require, and the words of a value back (nothing when its quoting is broken).
std::string desktopExecValue(const std::vector<std::string>& words);
std::optional<std::vector<std::string>> desktopExecWords(const std::string& value);
// The single program an Exec value starts ("env PROGRAM" included); nothing for a command with
// arguments.
std::optional<std::string> desktopExecProgram(const std::string& value);

} // namespace varnimo::format
