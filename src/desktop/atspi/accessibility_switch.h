#pragma once

#include "core/platform/accessibility.h"

#include <QObject>

namespace varnimo::atspi {

// The desktop's accessibility switch (org.a11y.Status IsEnabled on the session bus), as screen
// readers turn it on. Browsers look at it when they start: one started while it is on puts its
// pages on the accessibility bus, where their addresses can be read.
class AccessibilitySwitch : public QObject, public platform::Accessibility {
    Q_OBJECT

public:
    explicit AccessibilitySwitch(QObject* parent = nullptr);
    ~AccessibilitySwitch() override;

    // Turns it on when it is off; asks without waiting for the answer.
    void turnOn();
    // Turns it off again when this program turned it on, so the desktop is left as it was.
    void restore();
    bool turnedOn() const { return m_turnedOn; }
    void setWanted(bool on) override;
    bool isOn() const override { return m_on; }

signals:
    void switched(bool on);

private:
    bool m_turnedOn = false;
    bool m_wanted = false; // the answer to a question under way decides by it
    bool m_on = false;     // as the desktop last told
};

} // namespace varnimo::atspi
