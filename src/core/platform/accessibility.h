#pragma once

namespace varnimo::platform {

// The desktop's accessibility switch, as screen readers turn it on: browsers started while it
// is on tell their pages' addresses over the accessibility bus.
class Accessibility {
public:
    virtual ~Accessibility() = default;
    // On: turned on when it is off. Off: turned off again when this program turned it on, so
    // the desktop is left as it was; a switch someone else turned on stays on.
    virtual void setWanted(bool on) = 0;
    // Whether it is on, as far as this program knows: false where the desktop has no
    // accessibility bus.
    virtual bool isOn() const = 0;
};

} // namespace varnimo::platform
