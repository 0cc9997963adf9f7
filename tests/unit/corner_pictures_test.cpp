/*
 * Checks the calculations behind the corner window: where it sits, how its picture is mirrored and
 * shaped, and what a mouse event on it does. The functions take plain values such as rectangles,
 * corner codes and bitmaps, so no launcher or fake service is built here. A corner code links the
 * placement tests: the keys select a new code, and the old and new codes together decide the
 * mirroring. Expected values are mostly tables of rows, with a trace naming the failing row where
 * several checks share it. The bitmap tests use pictures of a few pixels, so each expected pixel
 * can be worked out by hand.
 */
#include "core/launcher/corner_position.h"
#include "core/pictures/pictures.h"

#include <gtest/gtest.h>

namespace {
namespace corner_pictures_test {

using namespace varnimo;
using launcher::CornerKeys;
using pictures::Bitmap;

// A mirror is needed on each axis where the old and new corners differ. From 2 (right top) to 4
// (left bottom) both differ, so both flags are set; from 3 to 4 only left and right differ. Code 0
// on entry gives the same results as code 1, so the unmirrored picture belongs to the left top
// corner.
TEST(CornerPosition, MirroringTableForEveryCornerChange) {
    // Target key, corner code on entry, expected top-bottom and left-right mirrors.
    struct Row {
        int key; // 1 lt, 4 lb, 3 rb, 2 rt
        int from;
        bool tb, lr;
    };
    const Row rows[] = {
        {1, 0, false, false}, {1, 1, false, false}, {1, 2, false, true}, {1, 3, true, true},
        {1, 4, true, false},  {4, 0, true, false},  {4, 1, true, false}, {4, 2, true, true},
        {4, 3, false, true},  {4, 4, false, false}, {3, 0, true, true},  {3, 1, true, true},
        {3, 2, true, false},  {3, 3, false, false}, {3, 4, false, true}, {2, 0, false, true},
        {2, 1, false, true},  {2, 2, false, false}, {2, 3, true, false}, {2, 4, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.key) + " from " + std::to_string(r.from));
        // The flags follow the field order of CornerKeys, which is left top, left bottom, right
        // bottom, right top. That is codes 1, 4, 3, 2 and not ascending order.
        CornerKeys keys{r.key == 1, r.key == 4, r.key == 3, r.key == 2};
        auto p = launcher::cornerPlacement(keys, static_cast<std::uint8_t>(r.from), {1024, 768},
                                           {7, 7, 12, 12});
        EXPECT_EQ(p.code, r.key);
        EXPECT_EQ(p.mirrorTopBottom, r.tb);
        EXPECT_EQ(p.mirrorLeftRight, r.lr);
    }
}

TEST(CornerPosition, PlacesTheWindowInItsCorner) {
    struct Row {
        CornerKeys keys;
        int code, x, y;
    };
    // The far corners subtract the window's own size: 1024 - 12 = 1012 and 768 - 12 = 756. With no
    // key the code is 0 and the window keeps its 5, 6.
    const Row rows[] = {
        {{true, false, false, false}, 1, 0, 0},      {{false, true, false, false}, 4, 0, 756},
        {{false, false, true, false}, 3, 1012, 756}, {{false, false, false, true}, 2, 1012, 0},
        {{true, false, false, true}, 2, 1012, 0}, // the later key wins
        {{false, false, false, false}, 0, 5, 6}}; // none: stays put
    for (const Row& r : rows) {
        auto p = launcher::cornerPlacement(r.keys, 0, {1024, 768}, {5, 6, 12, 12});
        EXPECT_EQ(p.code, r.code);
        EXPECT_EQ(p.at.x, r.x);
        EXPECT_EQ(p.at.y, r.y);
    }
    // Unlike the placement above, this is the bare corner of the screen with no window size taken
    // off. Code 0 falls back to the origin, like the left top corner.
    EXPECT_EQ(launcher::cornerPoint(2, {800, 600}), (platform::Point{800, 0}));
    EXPECT_EQ(launcher::cornerPoint(3, {800, 600}), (platform::Point{800, 600}));
    EXPECT_EQ(launcher::cornerPoint(4, {800, 600}), (platform::Point{0, 600}));
    EXPECT_EQ(launcher::cornerPoint(0, {800, 600}), (platform::Point{0, 0}));
}

TEST(Pictures, MirrorBitmapAngles) {
    Bitmap b(2, 2);
    // Pixels are stored row by row from the top: 1 2 above 3 4.
    b.pixels = {1, 2, 3, 4};
    // The angle names an axis and not a rotation: 90 swaps the rows, 180 swaps the columns.
    // Another angle such as 45 gives an empty result, so a caller must test it before using the
    // picture.
    EXPECT_EQ(pictures::mirrorBitmap(90, b)->pixels, (std::vector<std::uint32_t>{3, 4, 1, 2}));
    EXPECT_EQ(pictures::mirrorBitmap(180, b)->pixels, (std::vector<std::uint32_t>{2, 1, 4, 3}));
    EXPECT_FALSE(pictures::mirrorBitmap(45, b));
}

TEST(Pictures, RegionFromBitmapRuns) {
    const std::uint32_t t = pictures::kFuchsia, w = 0xFFFFFF;
    Bitmap b(4, 2);
    b.pixels = {w, t, w, w, //
                t, t, t, t};
    // Each run of non-transparent pixels in a row becomes a rectangle of x, y, width and height.
    // The first row has a run of one at x 0 and a run of two at x 2 that ends at the right edge;
    // the second row is wholly transparent and adds nothing.
    EXPECT_EQ(pictures::regionFromBitmap(b, t),
              (std::vector<platform::Rect>{{0, 0, 1, 1}, {2, 0, 2, 1}}));
    EXPECT_TRUE(pictures::regionFromBitmap(Bitmap(3, 3, t), t).empty());
    EXPECT_EQ(pictures::regionFromBitmap(Bitmap(3, 1, w), t).size(), 1u);
}

TEST(Pictures, FitPictureShrinksOnlyLargePictures) {
    // The left half is 1 and the right half is 2, so the outer corners checked below show that the
    // whole width was scaled and not cropped.
    Bitmap big(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            big.set(x, y, x < 20 ? 1u : 2u);
    Bitmap fitted = pictures::fitPicture(big);
    // Both sides become 24, so 40 by 30 does not keep its proportions.
    EXPECT_EQ(fitted.width, 24);
    EXPECT_EQ(fitted.height, 24);
    EXPECT_EQ(fitted.at(0, 0), 1u);
    EXPECT_EQ(fitted.at(23, 23), 2u);
    // A width of exactly 24 still counts as small, and the height of 10 is not stretched.
    Bitmap small(24, 10, 5);
    EXPECT_EQ(pictures::fitPicture(small), small);
}

TEST(Pictures, FillGradientAndReplaceColor) {
    Bitmap b(2, 4);
    // Row y of a picture of height h gets colour * y / h for each channel. With four rows the top
    // is black and the last row reaches only three quarters of the colour. Multiplying comes
    // first: 0xFF * 3 / 4 is 191, while dividing first would give 189.
    pictures::fillGradient(b, 0x80FF10);
    EXPECT_EQ(b.at(0, 0), 0x000000u);
    EXPECT_EQ(b.at(1, 1), (0x80u / 4) << 16 | (0xFFu / 4) << 8 | (0x10u / 4));
    EXPECT_EQ(b.at(0, 3), (0x80u * 3 / 4) << 16 | (0xFFu * 3 / 4) << 8 | (0x10u * 3 / 4));
    // Only exact matches change: the black top row takes the new colour, and the dark row below it
    // stays.
    pictures::replaceColor(b, 0x000000, 0x123456);
    EXPECT_EQ(b.at(1, 0), 0x123456u);
    EXPECT_NE(b.at(1, 1), 0x123456u);
}

TEST(MenuMargin, LinesEverywhereAndTheBannerOnlyAboveOneHundredPixels) {
    Bitmap banner(16, 93, 0x000000);
    banner.set(3, 0, 0xFFFFFF); // one letter pixel at the banner's top

    const Bitmap low = pictures::menuMarginPicture(100, banner);
    ASSERT_EQ(low.width, 21);
    ASSERT_EQ(low.height, 100);
    for (int y : {0, 50, 99}) {
        EXPECT_EQ(low.at(0, y), pictures::kMenuMarginColour);
        EXPECT_EQ(low.at(18, y), pictures::kMenuMarginColour);
        EXPECT_EQ(low.at(19, y), 0x808080u);
        EXPECT_EQ(low.at(20, y), 0xFFFFFFu);
    }
    // With a banner, a height of 100 would put its top at 100 - 93 - 5 = 2 and the letter pixel at
    // x 1 + 3 = 4, so this is the pixel that would be white.
    EXPECT_EQ(low.at(4, 2), pictures::kMenuMarginColour); // no banner at 100

    const Bitmap high = pictures::menuMarginPicture(300, banner);
    // The banner stands five rows above the bottom edge: it fills rows 202 to 294 and, from x 1,
    // columns 1 to 16. The lines at 19 and 20 stay clear of it.
    const int top = 300 - 93 - 5;
    EXPECT_EQ(high.at(1 + 3, top), 0xFFFFFFu);
    EXPECT_EQ(high.at(1 + 3, top - 1), pictures::kMenuMarginColour);
    // The banner's black turns into the margin colour, so only its letters show.
    for (int y = top; y < top + 93; ++y)
        for (int x = 1; x < 17; ++x) {
            if (x == 4 && y == top)
                continue;
            ASSERT_EQ(high.at(x, y), pictures::kMenuMarginColour) << x << "," << y;
        }
    EXPECT_EQ(high.at(19, top), 0x808080u);
}

// The point is derived from the window rectangle alone. On the right it is the window's right edge
// less 20, 1000 + 24 - 20 = 1004, and at the bottom 744 + 24 - 20 = 748. Code 0 is treated as the
// left top corner.
TEST(CornerWindowRules, AddedSignalSitsInTheScreenCorner) {
    // Window at x, y of size 24 by 24 on a 1024 by 768 screen.
    struct Row {
        int code, x, y;
        platform::Point expected;
    };
    const Row rows[] = {{0, 0, 0, {0, 0}},
                        {1, 0, 0, {0, 0}},
                        {2, 1000, 0, {1004, 0}},
                        {3, 1000, 744, {1004, 748}},
                        {4, 0, 744, {0, 748}}};
    for (const Row& r : rows)
        EXPECT_EQ(launcher::addedSignalPoint(static_cast<std::uint8_t>(r.code), {r.x, r.y, 24, 24}),
                  r.expected)
            << r.code;
}

TEST(CornerWindowRules, MouseTableForTheThreeModes) {
    using E = launcher::CornerMouseEvent;
    using A = launcher::CornerMouseAction;
    struct Row {
        E event;
        bool ctrl;
        A mode0, mode1, mode2;
    };
    // Ctrl matters for the left button only: it silences a click in each mode and makes a double
    // click capture. Without Ctrl, a double click captures only in mode 1, the mode in which a
    // single click does nothing.
    const Row rows[] = {
        {E::LeftClick, false, A::LaunchMenuAtCursor, A::Nothing, A::LaunchMenuAtCursor},
        {E::LeftClick, true, A::Nothing, A::Nothing, A::Nothing},
        {E::RightDown, false, A::Nothing, A::LaunchMenuAtCursor, A::LaunchMenuAtCursor},
        {E::RightDown, true, A::Nothing, A::LaunchMenuAtCursor, A::LaunchMenuAtCursor},
        {E::DoubleClick, false, A::Nothing, A::Capture, A::Nothing},
        {E::DoubleClick, true, A::Capture, A::Capture, A::Capture},
        {E::MiddleDown, false, A::RecentAtCorner, A::RecentAtCorner, A::RecentAtCorner},
    };
    for (const Row& r : rows) {
        // The last digit of the trace is the Ctrl state, the digits before it the event.
        SCOPED_TRACE(static_cast<int>(r.event) * 10 + r.ctrl);
        EXPECT_EQ(launcher::cornerMouseActionFor(r.event, 0, r.ctrl), r.mode0);
        EXPECT_EQ(launcher::cornerMouseActionFor(r.event, 1, r.ctrl), r.mode1);
        EXPECT_EQ(launcher::cornerMouseActionFor(r.event, 2, r.ctrl), r.mode2);
        // Larger modes act as mode 2.
        EXPECT_EQ(launcher::cornerMouseActionFor(r.event, 7, r.ctrl), r.mode2);
    }
}

} // namespace corner_pictures_test
} // namespace
