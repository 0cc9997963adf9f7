#pragma once

#include "core/platform/geometry.h"

#include <cstdint>

namespace varnimo::launcher {

// The four corner keys of the settings file, in the order they are applied.
struct CornerKeys {
    bool leftTop = true;
    bool leftBottom = false;
    bool rightBottom = false;
    bool rightTop = false;
};

// Where the corner window goes and how its picture must be mirrored from the corner it is
// drawn for now.
struct CornerPlacement {
    std::uint8_t code = 0; // 0 none, 1 left top, 2 right top, 3 right bottom, 4 left bottom
    platform::Point at;
    bool mirrorTopBottom = false;
    bool mirrorLeftRight = false;
};

// `current` is the corner the picture is drawn for (0: as stored, for the left top); the
// window stays where it is when no key is set.
CornerPlacement cornerPlacement(const CornerKeys& keys, std::uint8_t current, platform::Size screen,
                                const platform::Rect& window);

// The screen corner a menu opens at for a corner code.
platform::Point cornerPoint(std::uint8_t code, platform::Size screen);

} // namespace varnimo::launcher

namespace varnimo::launcher {

// Top-left of the 20 by 20 added-link signal: the very corner of the screen the window sits in.
platform::Point addedSignalPoint(std::uint8_t code, const platform::Rect& window);

// What a mouse event on the corner window does, by mouse button mode (0 left, 1 right, 2 both;
// larger values act as 2).
enum class CornerMouseEvent { LeftClick, RightDown, DoubleClick, MiddleDown };
enum class CornerMouseAction { Nothing, LaunchMenuAtCursor, Capture, RecentAtCorner };
CornerMouseAction cornerMouseActionFor(CornerMouseEvent event, int mode, bool ctrlHeld);

} // namespace varnimo::launcher
