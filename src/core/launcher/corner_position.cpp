/*
 * Works out the placement and mouse behaviour of the corner window in functions that keep no
 * state. Corner codes link them: cornerPlacement picks a code from the keys, and cornerPoint and
 * addedSignalPoint turn such a code into a position. cornerMouseActionFor stands apart and maps an
 * event, the button mode and Ctrl to an action.
 */
#include "core/launcher/corner_position.h"

namespace varnimo::launcher {

namespace {

// The values are bits, one for each axis, so turns can be joined with | and cancelled with ^.
enum Mirror { None = 0, TopBottom = 1, LeftRight = 2, Both = 3 };

// How a picture drawn for corner `from` turns to point into corner `to`.
Mirror mirrorBetween(std::uint8_t from, std::uint8_t to) {
    // A picture as stored is drawn for the left top.
    if (from == 0)
        from = 1;
    // Each axis is compared on its own: from 1 to 3 both differ, from 2 to 3 only top and bottom
    // do.
    const bool fromRight = from == 2 || from == 3, toRight = to == 2 || to == 3;
    const bool fromBottom = from == 3 || from == 4, toBottom = to == 3 || to == 4;
    return static_cast<Mirror>((fromBottom != toBottom ? TopBottom : None) |
                               (fromRight != toRight ? LeftRight : None));
}

} // namespace

CornerPlacement cornerPlacement(const CornerKeys& keys, std::uint8_t current, platform::Size screen,
                                const platform::Rect& window) {
    CornerPlacement p;
    // Stands when no key is set: the window stays, with code 0 and no mirroring.
    p.at = window.topLeft();
    const int right = screen.width - window.width;
    const int bottom = screen.height - window.height;
    int mirror = None;
    std::uint8_t drawnFor = current;
    // Later keys win; each one that is set turns the picture from where the last left it.
    const struct {
        bool on;
        std::uint8_t code;
        platform::Point at;
    } rows[] = {{keys.leftTop, 1, {0, 0}},
                {keys.leftBottom, 4, {0, bottom}},
                {keys.rightBottom, 3, {right, bottom}},
                {keys.rightTop, 2, {right, 0}}};
    for (const auto& row : rows) {
        if (!row.on)
            continue;
        // Two turns on one axis cancel out, so the result is the direct turn to the last set
        // corner: 1 to 4 to 3 gives TopBottom, then LeftRight, together Both.
        mirror ^= mirrorBetween(drawnFor, row.code);
        drawnFor = row.code;
        p.code = row.code;
        p.at = row.at;
    }
    p.mirrorTopBottom = (mirror & TopBottom) != 0;
    p.mirrorLeftRight = (mirror & LeftRight) != 0;
    return p;
}

platform::Point cornerPoint(std::uint8_t code, platform::Size screen) {
    switch (code) {
    case 2:
        return {screen.width, 0};
    case 3:
        return {screen.width, screen.height};
    case 4:
        return {0, screen.height};
    default:
        return {0, 0};
    }
}

} // namespace varnimo::launcher

namespace varnimo::launcher {

// The right and bottom edges come from the window: with right() at 1920 the signal starts at 1900.
platform::Point addedSignalPoint(std::uint8_t code, const platform::Rect& window) {
    constexpr int kSize = 20;
    return {code == 2 || code == 3 ? window.right() - kSize : 0,
            code == 3 || code == 4 ? window.bottom() - kSize : 0};
}

CornerMouseAction cornerMouseActionFor(CornerMouseEvent event, int mode, bool ctrlHeld) {
    const bool leftOpens = mode != 1;
    const bool rightOpens = mode >= 1;
    switch (event) {
    case CornerMouseEvent::LeftClick:
        // With Ctrl held the single click does nothing, which leaves Ctrl for the double-click
        // capture.
        return leftOpens && !ctrlHeld ? CornerMouseAction::LaunchMenuAtCursor
                                      : CornerMouseAction::Nothing;
    case CornerMouseEvent::RightDown:
        return rightOpens ? CornerMouseAction::LaunchMenuAtCursor : CornerMouseAction::Nothing;
    case CornerMouseEvent::DoubleClick:
        // In the right-button mode a left double click is free for the capture.
        return mode == 1 || ctrlHeld ? CornerMouseAction::Capture : CornerMouseAction::Nothing;
    case CornerMouseEvent::MiddleDown:
        return CornerMouseAction::RecentAtCorner;
    }
    return CornerMouseAction::Nothing;
}

} // namespace varnimo::launcher
