#pragma once

#include "core/layout/dialog_layout.h"

#include <cstddef>
#include <vector>

namespace varnimo::layout {

// Where a top-level window's frame goes (its top-left corner, title bar included).
struct FramePosition {
    int left = 0;
    int top = 0;
    bool operator==(const FramePosition&) const = default;
};

// Moves a window's frame so that its whole title bar lies on the screen that holds most of the
// window, or on the primary screen when no screen holds any of it (a monitor that is gone).
// A frame wider than that screen starts at its left edge.
FramePosition keepTitleBarOnScreen(const LayoutRect& frame, int titleBarHeight,
                                   const std::vector<LayoutRect>& screens, std::size_t primary);

// A frame of that size in the middle of the screen, its title bar kept on it.
FramePosition centredOn(const LayoutRect& screen, int frameWidth, int frameHeight);

} // namespace varnimo::layout
