#pragma once

#include "widgets/panel.h"

namespace varnimo::widgets {

// A panel that reports the mouse pointer entering and leaving it.
class HoverPanel : public Panel {
    Q_OBJECT

public:
    explicit HoverPanel(QWidget* parent = nullptr);

signals:
    void mouseEntered();
    void mouseLeft();

protected:
    // The base class handles the event first, then the handler is called with this panel.
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace varnimo::widgets
