#pragma once

#include "core/platform/shell.h"

namespace varnimo::qtdesktop {

// The desktop's default handlers (xdg-open) and the default browser from the XDG settings.
class DesktopShell : public platform::Shell {
public:
    platform::ShellResult openPath(const std::string& path) override;
    platform::ShellResult openUrl(const std::string& url) override;
    platform::ShellResult startProgram(const std::string& program,
                                       const std::vector<std::string>& args) override;
    std::string defaultBrowserCommand() override;
};

// The browser command from a desktop file's text: its Exec line with field codes removed
// and the program resolved to a full path through PATH. Empty when there is none.
std::string browserCommandFromDesktopFile(const std::string& desktopFileText);

} // namespace varnimo::qtdesktop
