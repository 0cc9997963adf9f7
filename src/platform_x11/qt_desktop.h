#pragma once

#include "core/platform/desktop.h"

namespace varnimo::platform::x11 {

class QtBeeper : public Beeper {
public:
    void beep(BeepKind kind) override;
};

class QtClipboard : public Clipboard {
public:
    void setText(const std::string& text) override;
    std::string text() override;
};

class QtEventPump : public EventPump {
public:
    void processEvents() override;
    // True while a long operation lets pending events run through a pump.
    static bool running();
};

class SystemClock : public Clock {
public:
    std::chrono::system_clock::time_point now() const override;
};

class QtDesktopInfo : public DesktopInfo {
public:
    // Knows Shift, Control and Alt; false for other key codes, pressed or not.
    bool isKeyDown(unsigned virtualKey) override;
    int captionHeight() override;
    int screenWidth() override;
    int screenHeight() override;
    std::vector<std::string> driveRoots() override;
    bool screenSaverRunning() override;
};

} // namespace varnimo::platform::x11
