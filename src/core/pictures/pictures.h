#pragma once

#include "core/platform/geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace varnimo::pictures {

// A picture as plain pixels, 0xRRGGBB, row by row from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Bitmap() = default;
    Bitmap(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
    std::uint32_t at(int x, int y) const { return pixels[index(x, y)]; }
    void set(int x, int y, std::uint32_t colour) { pixels[index(x, y)] = colour; }
    bool operator==(const Bitmap&) const = default;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

inline constexpr std::uint32_t kFuchsia = 0xFF00FF;

// Angle 90 mirrors top to bottom, 180 left to right; any other angle gives nothing.
std::optional<Bitmap> mirrorBitmap(int angle, const Bitmap& bitmap);
// Every maximal run of pixels in a row that differ from `colour`, one rectangle one pixel high
// each, making up a window shape. Empty
// when every pixel has that colour (the window then keeps its full rectangle).
std::vector<platform::Rect> regionFromBitmap(const Bitmap& bitmap, std::uint32_t colour);
// A picture wider or higher than 24 pixels stretched into 24 by 24; others unchanged.
Bitmap fitPicture(const Bitmap& bitmap);
void replaceColor(Bitmap& bitmap, std::uint32_t oldColour, std::uint32_t newColour);
// Row r of H rows: each channel of the colour times r divided by H.
void fillGradient(Bitmap& bitmap, std::uint32_t colour);

inline constexpr std::uint32_t kMenuMarginColour = 0xA49490; // RGB 164, 148, 144
inline constexpr int kMenuMarginWidth = 21;

// The launch menu's left margin for a menu `height` pixels high: the margin colour, a gray and
// a white line at its right, and above 100 pixels the banner (black pixels turned into the
// margin colour) 5 pixels above the bottom.
Bitmap menuMarginPicture(int height, const Bitmap& banner);

} // namespace varnimo::pictures
