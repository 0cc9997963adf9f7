#pragma once

#include "core/platform/system_options.h"

#include <filesystem>

namespace varnimo::storage {

// The session start through an XDG autostart entry (<config>/autostart/varnimo.desktop) and
// the menu show delay in <config>/varnimo/desktop.ini, [Desktop] MenuShowDelay.
class XdgSystemOptions : public platform::SystemOptions {
public:
    XdgSystemOptions(std::filesystem::path configHome, std::string programPath);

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
};

// The program an autostart entry's text starts; nothing when it is hidden, names no single
// program or is not an entry.
std::optional<std::string> autostartProgram(const std::string& entryText);

// The Exec= value that starts exactly `path`, quoted as desktop entries require, and back.
std::string desktopExecValue(const std::string& path);
std::optional<std::string> desktopExecProgram(const std::string& value);

} // namespace varnimo::storage
