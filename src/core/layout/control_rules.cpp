#include "core/layout/control_rules.h"

#include <algorithm>

namespace varnimo::layout {

namespace {

// Conversion to an unsigned 8-bit type keeps the low 8 bits, negative values included.
std::uint8_t low8(int value) {
    return static_cast<std::uint8_t>(value);
}

} // namespace

bool CheckSnapshot::leftClickActs(std::optional<std::size_t> item, bool checked) const {
    // With no snapshot there is nothing to compare with, so the click acts even when it hit no
    // item.
    if (m_states.empty())
        return true;
    return item.has_value() && checked != entry(*item);
}

Rgb gradientPixel(GradientStyle style, Rgb colour, int x, int y, int width, int height) {
    // Keeps the divisions below from dividing by zero.
    if (width <= 0 || height <= 0)
        return {};
    const int r = colour.red;
    const int g = colour.green;
    const int b = colour.blue;
    const int w = width;
    const int h = height;
    switch (style) {
    case GradientStyle::Horizontal:
        // The product comes before the division, which keeps the steps fine. With blue 200, x 50
        // and width 100 it is -100 - 50 = -150, stored as 106.
        return {low8(r), low8(g), low8(x * -b / w - 50)};
    case GradientStyle::Vertical:
        return {low8(y * r / h), low8(y * g / h), low8(y * b / h)};
    case GradientStyle::LineTop:
        return {low8(y * r / h), low8(y * -g / h), low8(y * -b / h)};
    case GradientStyle::LineTopAlt:
        return {low8(y * -r / w), low8(y * -g / h), low8(y * b / w)};
    case GradientStyle::None:
        return {low8(-r), low8(-g), low8(x * -b / w - 50)};
    }
    return {};
}

int gradientCaptionLeft(TextAlignment alignment, int clientWidth, int captionWidth) {
    switch (alignment) {
    case TextAlignment::Left:
        return 0;
    case TextAlignment::Right:
        return clientWidth - captionWidth;
    case TextAlignment::Center:
        break;
    }
    // A caption wider than the client area gets a negative left and is cut on both sides.
    return (clientWidth - captionWidth) / 2;
}

int gradientCaptionTop(int clientHeight, int textHeight) {
    // Each height is halved by itself, which can differ by a pixel from halving the difference: 24
    // and 13 give 12 - 6 = 6, not 5.
    return clientHeight / 2 - textHeight / 2;
}

GroupBoxLines groupBoxLines(DrawStyle style, int width, int height, int textHeight) {
    GroupBoxLines lines;
    lines.frame = platform::Rect::fromEdges(0, textHeight / 2 - 1, width, height);
    const platform::Rect& r = lines.frame;
    if (style == DrawStyle::Line) {
        using platform::Point;
        lines.drawTopLine = true;
        lines.lineFrom = {r.x + 3, r.y};
        lines.lineTo = {r.right(), r.y};
        lines.slant = {Point{r.x + 3, r.y}, Point{r.x + 2, r.y + 1}, Point{r.x + 1, r.y + 2},
                       Point{r.x, r.y + 3}};
    } else {
        lines.drawFrame = true;
    }
    return lines;
}

platform::Rect groupBoxCaptionRect(DrawStyle style, bool rightToLeft, const platform::Rect& frame,
                                   int textWidth, int measuredWidth, int textHeight) {
    int left = 8;
    if (rightToLeft)
        left = frame.right() - textWidth - 8;
    else if (style == DrawStyle::Line)
        left = 32;
    return {left, 0, measuredWidth, textHeight};
}

int frameWidthPixels(FrameWidth width) {
    switch (width) {
    case FrameWidth::None:
        return 0;
    case FrameWidth::Small:
        return 1;
    case FrameWidth::Normal:
        return 3;
    }
    return 0;
}

// Undoes frameWidthPixels for 0, 1 and 3. Any other number also becomes Normal, so 2 comes back as
// 3.
FrameWidth frameWidthOf(int pixels) {
    if (pixels == 0)
        return FrameWidth::None;
    if (pixels == 1)
        return FrameWidth::Small;
    return FrameWidth::Normal;
}

TableLines tableLines(int frameWidth, int tableWidth, int tableHeight, int headerHeight) {
    const int w = frameWidth;
    TableLines lines;
    // A table narrower than its frame, or a negative height, leaves an empty header rather
    // than an inverted one.
    const int headerWidth = std::max(0, tableWidth - 2 * w);
    const int height = std::max(0, headerHeight);
    lines.header = {w, w, headerWidth, height};
    lines.penWidth = w;
    lines.drawFrame = w != 0;
    lines.frame = {1, 1, tableWidth - 2, tableHeight - 2};
    lines.separatorY = lines.header.bottom() + w / 2;
    lines.separatorLeft = 1;
    lines.separatorRight = tableWidth - 1;
    return lines;
}

} // namespace varnimo::layout
