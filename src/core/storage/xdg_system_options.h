#pragma once

#include "core/platform/system_options.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnimo::storage {

// The session start through an XDG autostart entry (<config>/autostart/varnimo.desktop) and
// the menu show delay in <config>/varnimo/desktop.ini, [Desktop] MenuShowDelay.
class XdgSystemOptions : public platform::SystemOptions {
public:
    // searchPath is where an entry's bare program name is looked up; without it, $PATH at the
    // time of the check.
    XdgSystemOptions(std::filesystem::path configHome, std::string programPath,
                     std::optional<std::string> searchPath = std::nullopt);

    // True when the entry starts this program, however it names it (a bare name found on the
    // search path, a symbolic link, the full path).
    bool autorunIsSet() override;
    bool setAutorun(bool on) override;
    std::optional<std::string> readMenuShowDelay() override;
    bool writeMenuShowDelay(int milliseconds) override;

    std::filesystem::path autostartFile() const;
    std::filesystem::path delayFile() const;

    // $XDG_CONFIG_HOME when absolute, else $HOME/.config.
    static std::filesystem::path configHome();

private:
    std::filesystem::path m_configHome;
    std::string m_programPath;
    std::optional<std::string> m_searchPath;
};

// The executable a command's program word names: itself when it holds a "/", else the first
// executable file of that name in the ':'-separated searchPath.
std::optional<std::string> findProgram(const std::string& program, const std::string& searchPath);

} // namespace varnimo::storage
