/*
 * Holds one function for the pointer entering a panel and one for it leaving. Setting a handler
 * replaces the one before, and an empty handler turns that report off.
 */
#pragma once

#include "widgets/panel.h"

#include <functional>

namespace varnimo::widgets {

// A panel that reports the mouse pointer entering and leaving it.
class HoverPanel : public Panel {
    Q_OBJECT

public:
    using MouseEnterHandler = std::function<void(HoverPanel& sender)>;
    using MouseLeaveHandler = std::function<void(HoverPanel& sender)>;

    explicit HoverPanel(QWidget* parent = nullptr);

    const MouseEnterHandler& onMouseEnter() const { return m_onMouseEnter; }
    void setOnMouseEnter(MouseEnterHandler handler) { m_onMouseEnter = std::move(handler); }
    const MouseLeaveHandler& onMouseLeave() const { return m_onMouseLeave; }
    void setOnMouseLeave(MouseLeaveHandler handler) { m_onMouseLeave = std::move(handler); }

protected:
    // The base class handles the event first, then the handler is called with this panel.
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    MouseEnterHandler m_onMouseEnter;
    MouseLeaveHandler m_onMouseLeave;
};

} // namespace varnimo::widgets
