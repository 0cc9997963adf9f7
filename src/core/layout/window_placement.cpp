#include "core/layout/window_placement.h"

#include <algorithm>

namespace varnimo::layout {

namespace {

long long overlap(const platform::Rect& a, const platform::Rect& b) {
    const long long w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const long long h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Clamped into [low, high], the low end winning when the range is empty.
int clampLow(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

} // namespace

platform::Point keepTitleBarOnScreen(const platform::Rect& frame, int titleBarHeight,
                                     const std::vector<platform::Rect>& screens,
                                     std::size_t primary) {
    if (screens.empty())
        return {frame.x, frame.y};
    std::size_t best = primary < screens.size() ? primary : 0;
    long long most = 0;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (const long long shared = overlap(frame, screens[i]); shared > most) {
            most = shared;
            best = i;
        }
    const platform::Rect& screen = screens[best];
    return {clampLow(frame.x, screen.x, screen.right() - frame.width),
            clampLow(frame.y, screen.y, screen.bottom() - std::max(titleBarHeight, 0))};
}

platform::Point centredOn(const platform::Rect& screen, int frameWidth, int frameHeight) {
    return {std::max(screen.x, screen.x + (screen.width - frameWidth) / 2),
            std::max(screen.y, screen.y + (screen.height - frameHeight) / 2)};
}

} // namespace varnimo::layout
