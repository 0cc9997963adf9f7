#pragma once

#include "core/settings/settings_view.h"

#include <optional>
#include <string>
#include <utility>

namespace varnimo::platform {
struct Services;
}
namespace varnimo::launcher {
class Launcher;
}

namespace varnimo::settings {

// The status bar's three panels, left to right.
struct StatusPanels {
    std::string first = "Setting";
    std::string counters;
    std::string message;
    // A fourth panel while a file search runs.
    std::optional<std::string> search;
};

// What the parts of the settings window share: the launcher, the window, the view shown, the
// status bar and the frame's flags.
struct SettingsContext {
    SettingsContext(launcher::Launcher& launcherRef, SettingsView& viewRef)
        : launcher(launcherRef), view(viewRef) {}

    platform::Services& services() const;
    void setMessage(std::string text) { panels.message = std::move(text); }
    void setCounters(std::string text) { panels.counters = std::move(text); }
    void beep() const;
    // Writes a file the user chose in a save dialog: over an existing one only after " The File
    // ... exists. Rewrite?" was answered OK. False when nothing was written (the failure shown).
    bool writeChosenFile(const std::string& file, const std::string& text) const;

    launcher::Launcher& launcher;
    SettingsView& view;
    ViewMode viewMode = ViewMode::Sections;
    StatusPanels panels;
    bool itemButtonsVisible = true;
    // Raised by Esc and Exit; long commands look at it to stop early.
    bool stopFlag = false;
};

} // namespace varnimo::settings
