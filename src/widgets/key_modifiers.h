#pragma once

#include "core/platform/key_chord.h"

#include <Qt>

namespace varnimo::widgets {

platform::Modifiers modifiersOf(Qt::KeyboardModifiers modifiers);
// The modifiers that came with the input event being handled (a click, a key press, a menu
// activation), as the logic's commands take them.
platform::Modifiers eventModifiers();

} // namespace varnimo::widgets
