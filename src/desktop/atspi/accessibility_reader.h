#pragma once

#include "core/platform/window_system.h"

#include <QString>

#include <mutex>
#include <stop_token>

namespace varnimo::atspi {

// Reads what other programs' windows show through the desktop's accessibility bus (AT-SPI over
// D-Bus): the page address of a browser window, the folder a file manager shows, the file a
// document viewer shows. Nothing
// is focused, typed or copied. Programs not on the bus (a Chromium started without
// ACCESSIBILITY_ENABLED=1, a GTK 2 program without its bridge) give nothing.
class AccessibilityReader : public platform::WindowContents {
public:
    // Asked from a job's worker thread: the calls block that thread only.
    std::string addressShown(const platform::TopLevelWindow& window, platform::ShownAddress what,
                             std::stop_token stop) override;
    std::string recentFilesPath() override;
    std::string officeSettingsPath() override;

private:
    // The accessibility bus's connection name; empty when there is none.
    QString connect();

    std::mutex m_mutex; // two captures may overlap
    QString m_connectionName;
};

} // namespace varnimo::atspi
