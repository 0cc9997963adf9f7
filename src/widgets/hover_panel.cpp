/*
 * Turns Qt's enter and leave events into signals, each emitted after the base class handled the
 * event.
 */
#include "widgets/hover_panel.h"

namespace varnimo::widgets {

HoverPanel::HoverPanel(QWidget* parent) : Panel(parent) {}

void HoverPanel::enterEvent(QEnterEvent* event) {
    Panel::enterEvent(event);
    emit mouseEntered();
}

void HoverPanel::leaveEvent(QEvent* event) {
    Panel::leaveEvent(event);
    emit mouseLeft();
}

} // namespace varnimo::widgets
