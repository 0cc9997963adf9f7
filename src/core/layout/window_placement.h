#pragma once

#include "core/layout/dialog_layout.h"

#include <cstddef>
#include <vector>

namespace varnimo::layout {

// Both answer where a top-level window's frame goes: its top-left corner, title bar included.

// Moves a window's frame so that its whole title bar lies on the screen that holds most of the
// window, or on the primary screen when no screen holds any of it (a monitor that is gone).
// A frame wider than that screen starts at its left edge.
platform::Point keepTitleBarOnScreen(const platform::Rect& frame, int titleBarHeight,
                                     const std::vector<platform::Rect>& screens,
                                     std::size_t primary);

// A frame of that size in the middle of the screen, its title bar kept on it.
platform::Point centredOn(const platform::Rect& screen, int frameWidth, int frameHeight);

} // namespace varnimo::layout
