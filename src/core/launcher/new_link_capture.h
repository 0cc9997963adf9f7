#pragma once

#include "core/capture/window_capture.h"

#include "core/platform/key_chord.h"
#include <functional>

namespace varnimo::launcher {

class Launcher;

// The corner window's capture: the link of the front-most browser, file manager or document
// window behind it, or with Shift held the link on the clipboard, becomes a new link.
class NewLinkCapture {
public:
    explicit NewLinkCapture(Launcher& launcher) : m_launcher(launcher) {}
    // `done` gets true when a link was added, or an old one rewritten; another window is
    // read as a job, so that may come after run() returned. `held` came with the click or
    // request that asked for the capture.
    void run(platform::Modifiers held, std::function<void(bool added)> done);

private:
    // The captured link goes to the new links, asked about first as the options say.
    static bool take(Launcher& launcher, capture::CapturedLink link);

    Launcher& m_launcher;
};

} // namespace varnimo::launcher
