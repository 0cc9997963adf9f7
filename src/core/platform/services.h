/*
 * Bundles the program's folder with references to the platform interfaces, so that logic such as
 * the settings commands reaches the desktop through one object and a test can put its own
 * implementations behind it.
 */
#pragma once

#include "core/platform/accessibility.h"
#include "core/platform/browser_history.h"
#include "core/platform/desktop.h"
#include "core/platform/dialogs.h"
#include "core/platform/hot_keys.h"
#include "core/platform/icon_provider.h"
#include "core/platform/jobs.h"
#include "core/platform/shell.h"
#include "core/platform/system_options.h"
#include "core/platform/window_system.h"

#include <filesystem>

namespace varnimo::platform {

// Everything the logic needs from the outside world, handed in by the program or a test.
struct Services {
    std::filesystem::path programFolder;
    // These references own nothing and cannot be rebound: each object must outlive this struct and
    // its copies.
    platform::Shell& shell;
    platform::WindowSystem& windows;
    platform::WindowContents& windowContents;
    platform::BrowserHistory& browserHistory;
    platform::Accessibility& accessibility;
    platform::HotKeys& hotKeys;
    platform::Beeper& beeper;
    platform::Clipboard& clipboard;
    platform::Clock& clock;
    platform::DesktopInfo& desktop;
    Dialogs& dialogs;
    platform::IconProvider& icons;
    platform::SystemOptions& system;
    platform::Jobs& jobs;
};

} // namespace varnimo::platform
