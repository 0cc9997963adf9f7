#include "core/launcher/corner_position.h"

namespace varnimo::launcher {

namespace {

enum Mirror { None = 0, TopBottom = 1, LeftRight = 2, Both = 3 };

// How a picture drawn for corner `from` turns to point into corner `to`.
Mirror mirrorBetween(std::uint8_t from, std::uint8_t to) {
    // A picture as stored is drawn for the left top.
    if (from == 0)
        from = 1;
    const bool fromRight = from == 2 || from == 3, toRight = to == 2 || to == 3;
    const bool fromBottom = from == 3 || from == 4, toBottom = to == 3 || to == 4;
    return static_cast<Mirror>((fromBottom != toBottom ? TopBottom : None) |
                               (fromRight != toRight ? LeftRight : None));
}

} // namespace

CornerPlacement cornerPlacement(const CornerKeys& keys, std::uint8_t current, int screenWidth,
                                int screenHeight, int width, int height, int x, int y) {
    CornerPlacement p;
    p.x = x;
    p.y = y;
    int mirror = None;
    std::uint8_t drawnFor = current;
    // Later keys win; each one that is set turns the picture from where the last left it.
    const struct {
        bool on;
        std::uint8_t code;
        int x, y;
    } rows[] = {{keys.leftTop, 1, 0, 0},
                {keys.leftBottom, 4, 0, screenHeight - height},
                {keys.rightBottom, 3, screenWidth - width, screenHeight - height},
                {keys.rightTop, 2, screenWidth - width, 0}};
    for (const auto& row : rows) {
        if (!row.on)
            continue;
        mirror ^= mirrorBetween(drawnFor, row.code);
        drawnFor = row.code;
        p.code = row.code;
        p.x = row.x;
        p.y = row.y;
    }
    p.mirrorTopBottom = (mirror & TopBottom) != 0;
    p.mirrorLeftRight = (mirror & LeftRight) != 0;
    return p;
}

platform::Point cornerPoint(std::uint8_t code, int screenWidth, int screenHeight) {
    switch (code) {
    case 2:
        return {screenWidth, 0};
    case 3:
        return {screenWidth, screenHeight};
    case 4:
        return {0, screenHeight};
    default:
        return {0, 0};
    }
}

} // namespace varnimo::launcher

namespace varnimo::launcher {

platform::Point addedSignalPoint(std::uint8_t code, int x, int y, int width, int height) {
    constexpr int kSize = 20;
    return {code == 2 || code == 3 ? x + width - kSize : 0,
            code == 3 || code == 4 ? y + height - kSize : 0};
}

CornerMouseAction cornerMouseActionFor(CornerMouseEvent event, int mode, bool ctrlHeld) {
    const bool leftOpens = mode != 1;
    const bool rightOpens = mode >= 1;
    switch (event) {
    case CornerMouseEvent::LeftClick:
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
