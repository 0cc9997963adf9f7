/*
 * Offers key presses to handleKey first, whether they arrive at the dialog or at its one routed
 * child.
 */
#include "gui/dialogs/key_routing_dialog.h"

#include <QKeyEvent>

namespace varnimo::gui {

void KeyRoutingDialog::routeKeysOf(QWidget* child) {
    m_routed = child;
    child->installEventFilter(this);
}

bool KeyRoutingDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_routed && event->type() == QEvent::KeyPress &&
        handleKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void KeyRoutingDialog::keyPressEvent(QKeyEvent* event) {
    // A press that the child ignores moves up to the dialog, so handleKey can see it twice.
    if (!handleKey(*event))
        QDialog::keyPressEvent(event);
}

} // namespace varnimo::gui
