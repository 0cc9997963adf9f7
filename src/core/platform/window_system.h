#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnimo::platform {

using WindowId = std::uint64_t;

// One top-level window of the desktop as the window manager's clients see it.
struct TopLevelWindow {
    WindowId id = 0;
    std::string className;
    std::string title;
    WindowId owner = 0; // 0 when the window has no owner
    bool minimised = false;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // False where no window tree can be read (offscreen, Wayland without XWayland).
    virtual bool available() const = 0;
    // Top-level windows in stacking order, unmapped ones included.
    virtual std::vector<TopLevelWindow> topLevelWindows() = 0;
    virtual WindowId activeWindow() = 0;
};

} // namespace varnimo::platform
