#pragma once

#include "common/dialogs.h"
#include "platform/desktop.h"
#include "platform/hot_keys.h"
#include "platform/icon_provider.h"
#include "platform/shell.h"
#include "platform/system_options.h"
#include "platform/window_system.h"

#include <filesystem>

namespace varnimo::common {

// Everything the logic needs from the outside world, handed in by the program or a test.
struct Services {
    std::filesystem::path programFolder;
    platform::Shell& shell;
    platform::WindowSystem& windows;
    platform::HotKeys& hotKeys;
    platform::Beeper& beeper;
    platform::Clipboard& clipboard;
    platform::EventPump& pump;
    platform::Clock& clock;
    platform::DesktopInfo& desktop;
    Dialogs& dialogs;
    platform::IconProvider& icons;
    platform::SystemOptions& system;
};

} // namespace varnimo::common
