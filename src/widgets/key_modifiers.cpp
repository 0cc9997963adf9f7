#include "widgets/key_modifiers.h"

#include <QGuiApplication>

namespace varnimo::widgets {

platform::Modifiers modifiersOf(Qt::KeyboardModifiers modifiers) {
    using platform::Modifiers;
    Modifiers held = Modifiers::None;
    if (modifiers.testFlag(Qt::ShiftModifier))
        held |= Modifiers::Shift;
    if (modifiers.testFlag(Qt::ControlModifier))
        held |= Modifiers::Control;
    if (modifiers.testFlag(Qt::AltModifier))
        held |= Modifiers::Alt;
    if (modifiers.testFlag(Qt::MetaModifier))
        held |= Modifiers::Super;
    return held;
}

platform::Modifiers eventModifiers() {
    // Qt updates this state with each input event it delivers, so it is the event's own.
    return modifiersOf(QGuiApplication::keyboardModifiers());
}

} // namespace varnimo::widgets
