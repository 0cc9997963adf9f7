/*
 * Works out the top-left corner of a window frame from plain rectangles, either by clamping it to
 * the screen that shares the most area with it or by centring it on a given screen.
 */
#include "core/layout/window_placement.h"

#include <algorithm>

namespace varnimo::layout {

namespace {

long long overlap(const LayoutRect& a, const LayoutRect& b) {
    const long long w = std::min(a.right(), b.right()) - std::max(a.left, b.left);
    const long long h = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
    // Both sides must be positive, since two negative gaps would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

// Clamped into [low, high], the low end winning when the range is empty.
int clampLow(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

} // namespace

FramePosition keepTitleBarOnScreen(const LayoutRect& frame, int titleBarHeight,
                                   const std::vector<LayoutRect>& screens, std::size_t primary) {
    if (screens.empty())
        return {frame.left, frame.top};
    std::size_t best = primary < screens.size() ? primary : 0;
    long long most = 0;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (const long long shared = overlap(frame, screens[i]); shared > most) {
            most = shared;
            best = i;
        }
    const LayoutRect& screen = screens[best];
    // A frame 2000 wide on a screen from 0 to 1920 gives the range 0 to -80, so left becomes 0.
    return {clampLow(frame.left, screen.left, screen.right() - frame.width),
            clampLow(frame.top, screen.top, screen.bottom() - std::max(titleBarHeight, 0))};
}

FramePosition centredOn(const LayoutRect& screen, int frameWidth, int frameHeight) {
    return {std::max(screen.left, screen.left + (screen.width - frameWidth) / 2),
            std::max(screen.top, screen.top + (screen.height - frameHeight) / 2)};
}

} // namespace varnimo::layout
