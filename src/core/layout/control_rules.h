#pragma once

#include "core/platform/geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Painting geometry and click rules of the program's own controls, free of any widget set so
// the numbers can be checked without a display.
namespace varnimo::layout {

enum class DrawStyle { Frame, Line, FrameOval };
enum class GradientStyle { Horizontal, Vertical, LineTop, LineTopAlt, None };
enum class FrameWidth { None, Small, Normal };
enum class TextAlignment { Left, Right, Center };

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// One line of a list's Lines: the text (the link) and the object slot beside it (the link
// kind, where a list keeps one).
struct ListLine {
    std::string text;
    int object = 0;
    bool operator==(const ListLine&) const = default;
};
using ListLines = std::vector<ListLine>;

// The check states of a list's items as last seen. A click reports a check change when the
// clicked item's state differs from what was seen; the space key always reports.
class CheckSnapshot {
public:
    void refresh(std::vector<bool> states) { m_states = std::move(states); }
    bool empty() const { return m_states.empty(); }
    std::size_t size() const { return m_states.size(); }
    // An item without an entry counts as unchecked.
    bool entry(std::size_t index) const { return index < m_states.size() && m_states[index]; }

    // Left button over `item` (none when the pointer is over no item), whose state is now
    // `checked`: true when the handler is to run for the item and the snapshot be refreshed.
    bool leftClickActs(std::optional<std::size_t> item, bool checked) const;
    // True when the handler is to run for the selected item and the snapshot be refreshed.
    static bool keyActs(bool spaceKey, bool itemSelected) { return spaceKey && itemSelected; }
    // Before an item is drawn: true when the snapshot must be refreshed first.
    bool refreshBeforeDraw(std::size_t itemCount) const { return m_states.size() != itemCount; }
    // Whether the handler actually runs.
    static bool fires(std::size_t itemCount, bool itemExists, bool handlerAssigned) {
        return itemCount > 0 && itemExists && handlerAssigned;
    }

private:
    std::vector<bool> m_states;
};

// One pixel of the gradient bitmap of a panel of colour `colour` (its bytes as they are).
// Divisions truncate toward zero and only the low 8 bits of each result are kept. Width and
// height are those of the bitmap and must be positive.
Rgb gradientPixel(GradientStyle style, Rgb colour, int x, int y, int width, int height);

// The caption over a gradient.
int gradientCaptionLeft(TextAlignment alignment, int clientWidth, int captionWidth);
int gradientCaptionTop(int clientHeight, int textHeight);

// The lines of a group box whose caption text is `textHeight` high.
struct GroupBoxLines {
    platform::Rect frame;   // the frame rectangle R
    bool drawFrame = false; // a one-pixel frame just inside `frame`
    bool drawTopLine = false;
    platform::Point lineFrom; // the top line, end point not drawn
    platform::Point lineTo;
    std::array<platform::Point, 4> slant{}; // the short slanted end left of the top line
};
GroupBoxLines groupBoxLines(DrawStyle style, int width, int height, int textHeight);

// `textWidth` places a right-to-left caption; `measuredWidth` is the width the single-line
// text takes when drawn, which makes the rectangle's right edge.
platform::Rect groupBoxCaptionRect(DrawStyle style, bool rightToLeft, const platform::Rect& frame,
                                   int textWidth, int measuredWidth, int textHeight);

int frameWidthPixels(FrameWidth width);
FrameWidth frameWidthOf(int pixels);

struct TableLines {
    platform::Rect header;
    int penWidth = 0;
    bool drawFrame = false;
    platform::Rect frame; // outlined with the pen, pen centred on the outermost pixels
    int separatorY = 0; // the line under the header, drawn from separatorLeft up to separatorRight
    int separatorLeft = 0;
    int separatorRight = 0;
};
TableLines tableLines(int frameWidth, int tableWidth, int tableHeight, int headerHeight);

} // namespace varnimo::layout
