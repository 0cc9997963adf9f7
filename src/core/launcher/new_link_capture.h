#pragma once

#include "core/platform/key_chord.h"

namespace varnimo::launcher {

class Launcher;

// The corner window's capture: the link of the front-most browser, file manager or document
// window behind it, or with Shift held the link on the clipboard, becomes a new link.
class NewLinkCapture {
public:
    explicit NewLinkCapture(Launcher& launcher) : m_launcher(launcher) {}
    // True when a link was added, or an old one rewritten. `held` came with the click or
    // request that asked for the capture.
    bool run(platform::Modifiers held);

private:
    Launcher& m_launcher;
};

} // namespace varnimo::launcher
