/*
 * Pixel work on the program's own Bitmap, with no toolkit involved. MirrorBitmap, RegionFromBitmap
 * and FitPicture leave their input alone and return a new result, while ReplaceColor and
 * FillGradient change the bitmap in place.
 */
#include "common/pictures.h"

namespace varnimo::common {

// An angle of 90 flips top to bottom and 180 flips left to right; other angles give nothing.
std::optional<Bitmap> MirrorBitmap(int angle, const Bitmap& bitmap) {
    if (angle != 90 && angle != 180)
        return std::nullopt;
    Bitmap out(bitmap.width, bitmap.height);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            out.set(x, y,
                    angle == 90 ? bitmap.at(x, bitmap.height - 1 - y)
                                : bitmap.at(bitmap.width - 1 - x, y));
    return out;
}

// Covers the pixels that differ from colour with runs one pixel high. A row of five with colour at
// x 0 and 3 gives a run at 1 of width 2 and one at 4 of width 1.
std::vector<RegionRect> RegionFromBitmap(const Bitmap& bitmap, std::uint32_t colour) {
    std::vector<RegionRect> rects;
    for (int y = 0; y < bitmap.height; ++y) {
        int x = 0;
        while (x < bitmap.width) {
            if (bitmap.at(x, y) == colour) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < bitmap.width && bitmap.at(x, y) != colour)
                ++x;
            rects.push_back({start, y, x - start, 1});
        }
    }
    return rects;
}

Bitmap FitPicture(const Bitmap& bitmap) {
    constexpr int kSide = 24;
    if (bitmap.width <= kSide && bitmap.height <= kSide)
        return bitmap;
    Bitmap out(kSide, kSide);
    // Proportions are not kept: 48x12 becomes 24x24, and target (5, 5) reads source (10, 2).
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            out.set(x, y, bitmap.at(x * bitmap.width / kSide, y * bitmap.height / kSide));
    return out;
}

void ReplaceColor(Bitmap& bitmap, std::uint32_t oldColour, std::uint32_t newColour) {
    for (std::uint32_t& p : bitmap.pixels)
        if (p == oldColour)
            p = newColour;
}

void FillGradient(Bitmap& bitmap, std::uint32_t colour) {
    const std::uint32_t r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    const auto h = static_cast<std::uint32_t>(bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto row = static_cast<std::uint32_t>(y);
        // Starts at black and stops short of colour: red 200 over 4 rows gives 0, 50, 100, 150.
        const std::uint32_t c = (r * row / h) << 16 | (g * row / h) << 8 | (b * row / h);
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.set(x, y, c);
    }
}

} // namespace varnimo::common
