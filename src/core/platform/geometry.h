#pragma once

namespace varnimo::platform {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The top left corner and the size; right() and bottom() are one past the last pixel.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Size size() const { return {width, height}; }
    // From the edges, `right` and `bottom` one past the last pixel.
    static Rect fromEdges(int left, int top, int right, int bottom) {
        return {left, top, right - left, bottom - top};
    }
    bool operator==(const Rect&) const = default;
};

} // namespace varnimo::platform
