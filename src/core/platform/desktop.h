#pragma once

#include "core/platform/geometry.h"

#include <chrono>
#include <string>
#include <vector>

namespace varnimo::platform {

enum class BeepKind { Plain, Question, Error };

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep(BeepKind kind) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;
};

// Small facts about the desktop that the logic asks for.
class DesktopInfo {
public:
    virtual ~DesktopInfo() = default;
    virtual int captionHeight() = 0;
    // The primary screen's size; nothing known: 0 by 0.
    virtual Size screenSize() = 0;
    // Roots of the mounted volumes to search, "/" first.
    virtual std::vector<std::string> driveRoots() = 0;
    // True while the desktop's screen saver is active; false when nobody can tell.
    virtual bool screenSaverRunning() = 0;
};

} // namespace varnimo::platform
