#pragma once

#include "core/platform/key_chord.h"

#include <functional>
#include <string>

namespace varnimo::platform {

// What the desktop made of a request for a hot key: grabbed, or the reason it was refused.
struct GrabResult {
    bool grabbed = false;
    std::string reason; // empty when grabbed
    explicit operator bool() const { return grabbed; }
};

// System-wide hot keys, each registered under a name ("show-menu"). A press of a registered
// chord calls the handler with its name.
class HotKeys {
public:
    virtual ~HotKeys() = default;
    // Replaces any earlier registration of the name.
    virtual GrabResult registerShortcut(const std::string& name, const KeyChord& chord) = 0;
    // False when nothing was registered under the name.
    virtual bool unregisterShortcut(const std::string& name) = 0;
    virtual void setHandler(std::function<void(const std::string& name)> handler) = 0;
};

} // namespace varnimo::platform
