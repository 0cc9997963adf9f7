/*
 * Binds the platform interfaces for beeping, the clipboard, the clock and desktop facts to Qt and
 * the standard library; the classes declare no data members, so each call asks the system afresh.
 */
#pragma once

#include "core/platform/desktop.h"

namespace varnimo::qtdesktop {

class QtBeeper : public platform::Beeper {
public:
    void beep(platform::BeepKind kind) override;
};

class QtClipboard : public platform::Clipboard {
public:
    void setText(const std::string& text) override;
    std::string text() override;
};

class SystemClock : public platform::Clock {
public:
    std::chrono::system_clock::time_point now() const override;
};

class QtDesktopInfo : public platform::DesktopInfo {
public:
    int captionHeight() override;
    platform::Size screenSize() override;
    std::vector<std::string> driveRoots() override;
    bool screenSaverRunning() override;
};

} // namespace varnimo::qtdesktop
