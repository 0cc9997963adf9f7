#pragma once

#include <optional>
#include <string>

namespace varnimo::platform {

// The two options that change the desktop rather than "Setting.ini": starting with the
// session, and the delay before submenus open.
class SystemOptions {
public:
    virtual ~SystemOptions() = default;
    // True when the session starts exactly this program.
    virtual bool autorunIsSet() = 0;
    // False when the session's start-up entry could not be written.
    virtual bool setAutorun(bool on) = 0;
    // The delay in decimal milliseconds ("0" when none is stored); nothing when it cannot be
    // read.
    virtual std::optional<std::string> readMenuShowDelay() = 0;
    virtual bool writeMenuShowDelay(int milliseconds) = 0;
};

} // namespace varnimo::platform
