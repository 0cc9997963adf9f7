#pragma once

#include "core/platform/geometry.h"

#include <cstdint>
#include <stop_token>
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
    // Filled by managedWindows() only.
    std::uint32_t processId = 0; // 0 when the program did not say
    bool ownWindow = false;      // one of this program's windows
    Rect frame;                  // on the screen, the window manager's frame included
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // False where no window tree can be read (offscreen, Wayland without XWayland).
    virtual bool available() const = 0;
    // Top-level windows in stacking order, unmapped ones included.
    virtual std::vector<TopLevelWindow> topLevelWindows() = 0;
    virtual WindowId activeWindow() = 0;
    // The windows a user works in, as the window manager stacks them, the top one first:
    // desktop backgrounds and panels are left out.
    virtual std::vector<TopLevelWindow> managedWindows() = 0;
};

// What another program's window shows, read without touching its focus or the clipboard.
enum class ShownAddress { WebPage, Folder, Document };

class WindowContents {
public:
    virtual ~WindowContents() = default;
    // The page address of a browser window, the folder of a file manager window or the file of
    // a document window, as the program tells it; empty when it cannot be read. A program may take
    // seconds to answer, so this is asked from a job's worker thread; `stop` cuts a wait short.
    virtual std::string addressShown(const TopLevelWindow& window, ShownAddress what,
                                     std::stop_token stop) = 0;
    // The desktop's list of recently used files (XBEL); empty when there is none.
    virtual std::string recentFilesPath() = 0;
    // LibreOffice's user settings, which hold its own list of recent documents.
    virtual std::string officeSettingsPath() = 0;
};

} // namespace varnimo::platform
