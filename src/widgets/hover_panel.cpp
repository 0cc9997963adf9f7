#include "widgets/hover_panel.h"

namespace varnimo::widgets {

HoverPanel::HoverPanel(QWidget* parent) : Panel(parent) {}

void HoverPanel::enterEvent(QEnterEvent* event) {
    Panel::enterEvent(event);
    // A copy, so a handler that replaces itself does not end its own call.
    if (const MouseEnterHandler handler = m_onMouseEnter)
        handler(*this);
}

void HoverPanel::leaveEvent(QEvent* event) {
    Panel::leaveEvent(event);
    if (const MouseLeaveHandler handler = m_onMouseLeave)
        handler(*this);
}

} // namespace varnimo::widgets
