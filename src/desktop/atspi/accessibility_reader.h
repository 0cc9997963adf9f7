#pragma once

#include "core/platform/window_system.h"

#include <QString>

namespace varnimo::atspi {

// Reads what other programs' windows show through the desktop's accessibility bus (AT-SPI over
// D-Bus): the page address of a browser window, the location field of a file manager. Nothing
// is focused, typed or copied. Programs not on the bus (a Chromium started without
// ACCESSIBILITY_ENABLED=1, a GTK 2 program without its bridge) give nothing.
class AccessibilityReader : public platform::WindowContents {
public:
    std::string addressShown(const platform::TopLevelWindow& window,
                             platform::ShownAddress what) override;
    std::string recentFilesPath() override;

private:
    bool connect();

    QString m_connectionName;
};

} // namespace varnimo::atspi
