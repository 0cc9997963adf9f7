#pragma once

#include "core/platform/desktop_shortcuts.h"

#include <string>
#include <string_view>

namespace varnimo::launcher {

// The program runs on X11 either way; on a Wayland session that is XWayland, where a key grab
// sees only keys pressed in XWayland windows.
enum class SessionKind { X11, Wayland };

// From the values of WAYLAND_DISPLAY and XDG_SESSION_TYPE (an unset variable as empty).
SessionKind sessionKind(std::string_view waylandDisplay, std::string_view sessionType);

// The command line that pops up the launch menu: "varnimo --menu" when the program is found
// by its name, else its full path, quoted for a shell where it needs to be.
std::string menuCommand(const std::string& executable, bool foundByName);

// What a Wayland session's user learns about the hot key: the command to bind in the
// desktop's own shortcut settings, and what the desktop's shortcut portal answered.
std::string waylandHotKeyNote(const std::string& command, const platform::ShortcutBinding& binding);

} // namespace varnimo::launcher
