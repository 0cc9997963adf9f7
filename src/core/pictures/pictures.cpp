#include "core/pictures/pictures.h"

namespace varnimo::pictures {

std::optional<Bitmap> mirrorBitmap(int angle, const Bitmap& bitmap) {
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

std::vector<platform::Rect> regionFromBitmap(const Bitmap& bitmap, std::uint32_t colour) {
    std::vector<platform::Rect> rects;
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

Bitmap fitPicture(const Bitmap& bitmap) {
    constexpr int kSide = 24;
    if (bitmap.width <= kSide && bitmap.height <= kSide)
        return bitmap;
    Bitmap out(kSide, kSide);
    // Multiplying before dividing keeps the source position below the width: for 48 pixels, x = 23
    // reads 46. Proportions aren't kept.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            out.set(x, y, bitmap.at(x * bitmap.width / kSide, y * bitmap.height / kSide));
    return out;
}

void replaceColor(Bitmap& bitmap, std::uint32_t oldColour, std::uint32_t newColour) {
    for (std::uint32_t& p : bitmap.pixels)
        if (p == oldColour)
            p = newColour;
}

void fillGradient(Bitmap& bitmap, std::uint32_t colour) {
    const std::uint32_t r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    const auto h = static_cast<std::uint32_t>(bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto row = static_cast<std::uint32_t>(y);
        // Row 0 is black and the last row stays short of the full colour: a channel of 255 over 4
        // rows gives 0, 63, 127, 191.
        const std::uint32_t c = (r * row / h) << 16 | (g * row / h) << 8 | (b * row / h);
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.set(x, y, c);
    }
}

Bitmap menuMarginPicture(int height, const Bitmap& banner) {
    Bitmap margin(kMenuMarginWidth, height < 0 ? 0 : height, kMenuMarginColour);
    for (int y = 0; y < margin.height; ++y) {
        margin.set(19, y, 0x808080);
        margin.set(20, y, 0xFFFFFF);
    }
    if (margin.height <= 100)
        return margin;
    Bitmap art = banner;
    replaceColor(art, 0x000000, kMenuMarginColour);
    const int top = margin.height - art.height - 5;
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) {
            // top is negative when the banner doesn't fit, such as 101 - 120 - 5 = -24, so pixels
            // outside the margin are skipped.
            const int mx = 1 + x, my = top + y;
            if (mx >= 0 && mx < margin.width && my >= 0 && my < margin.height)
                margin.set(mx, my, art.at(x, y));
        }
    return margin;
}

} // namespace varnimo::pictures
