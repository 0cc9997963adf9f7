#include "widgets/panel_el.h"

namespace varnimo::controls {

TPanelEL::TPanelEL(QWidget* parent) : Panel(parent) {}

void TPanelEL::enterEvent(QEnterEvent* event) {
    Panel::enterEvent(event);
    // A copy, so a handler that replaces itself does not end its own call.
    if (const TOnMouseEnter handler = m_onMouseEnter)
        handler(*this);
}

void TPanelEL::leaveEvent(QEvent* event) {
    Panel::leaveEvent(event);
    if (const TOnMouseLeave handler = m_onMouseLeave)
        handler(*this);
}

} // namespace varnimo::controls
