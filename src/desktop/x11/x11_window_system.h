#pragma once

#include "core/platform/window_system.h"

namespace varnimo::x11 {

// The X11 window tree: the root's children in stacking order, each window-manager frame
// replaced by the client inside it; and the window manager's own list of its clients.
class X11WindowSystem : public platform::WindowSystem {
public:
    bool available() const override;
    std::vector<platform::TopLevelWindow> topLevelWindows() override;
    platform::WindowId activeWindow() override;
    std::vector<platform::TopLevelWindow> managedWindows() override;
};

} // namespace varnimo::x11
