/*
 * Checks the arithmetic behind painted controls with plain numbers and no window: gradient
 * colours, caption positions, the decision whether a click on a check list counts, and the lines
 * of group boxes and framed tables. Most rules are functions of their arguments. CheckSnapshot is
 * the exception: it holds the check states last seen, a click is judged against them, and refresh
 * must come after the judging or the change would be gone. Divisions drop the fraction toward
 * zero, which many of the expected values depend on.
 */
#include "core/layout/control_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace control_rules_test {

using namespace varnimo::layout;
using varnimo::platform::Point;
using varnimo::platform::Rect;

namespace {

// Turns a colour into text such as 200,100,191, so that a failed comparison shows the channels as
// numbers.
std::string str(const Rgb& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

} // namespace

TEST(GradientPanelPixel, EveryStyleByTheTable) {
    // Colour 200,100,50 on a 10 x 4 bitmap unless the row says otherwise.
    struct Row {
        const char* name;
        GradientStyle style;
        Rgb colour;
        int x, y, w, h;
        Rgb expected;
    };
    const Rgb c{200, 100, 50};
    // Horizontal changes only blue, and the 50 it subtracts is fixed, not the colour's own blue:
    // with blue 7 the sum is -2 - 50 = -52, stored as 204. Vertical scales each channel by y / h,
    // so 50 * 3 div 4 gives 37. LineTopAlt divides red and blue by the width but green by the
    // height: -200 * 3 div 10 = -60 is stored as 196. None negates red and green (-200 becomes 56,
    // -100 becomes 156) and treats blue as Horizontal does.
    const Row rows[] = {
        // Blue: -150 div 10 - 50 = -65, stored as 191.
        {"gorizontal", GradientStyle::Horizontal, c, 3, 2, 10, 4, {200, 100, 191}},
        {"gorizontal left column", GradientStyle::Horizontal, c, 0, 0, 10, 4, {200, 100, 206}},
        // -21 div 10 is -2 (toward zero), not -3: 204, not 203.
        {"gorizontal truncates", GradientStyle::Horizontal, {0, 0, 7}, 3, 0, 10, 4, {0, 0, 204}},
        {"vertical", GradientStyle::Vertical, c, 7, 3, 10, 4, {150, 75, 37}},
        {"vertical top row", GradientStyle::Vertical, c, 7, 0, 10, 4, {0, 0, 0}},
        // Green -300 div 4 = -75 -> 181; blue -150 div 4 = -37 (not -38) -> 219.
        {"line top", GradientStyle::LineTop, c, 0, 3, 10, 4, {150, 181, 219}},
        {"line top alt", GradientStyle::LineTopAlt, c, 5, 3, 10, 4, {196, 181, 15}},
        // Rows past the width: -900 -> 124 and 450 -> 194 keep only their low 8 bits.
        {"line top alt wraps",
         GradientStyle::LineTopAlt,
         {200, 100, 100},
         0,
         9,
         2,
         10,
         {124, 166, 194}},
        {"none", GradientStyle::None, c, 3, 1, 10, 4, {56, 156, 191}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Rgb got = gradientPixel(r.style, r.colour, r.x, r.y, r.w, r.h);
        EXPECT_EQ(str(got), str(r.expected));
    }
}

TEST(GradientPanelPixel, EmptyBitmapDividesByNothing) {
    // Each style is tried with a zero width and with a zero height, and both return the default
    // colour. The check on the size has to come before any division, even for a style that uses
    // only the other side.
    for (auto style : {GradientStyle::Horizontal, GradientStyle::Vertical, GradientStyle::LineTop,
                       GradientStyle::LineTopAlt, GradientStyle::None}) {
        EXPECT_EQ(gradientPixel(style, {200, 100, 50}, 0, 0, 0, 4), (Rgb{}));
        EXPECT_EQ(gradientPixel(style, {200, 100, 50}, 0, 0, 4, 0), (Rgb{}));
    }
}

TEST(GradientPanelCaption, PlacedByAlignment) {
    EXPECT_EQ(gradientCaptionLeft(TextAlignment::Left, 100, 30), 0);
    EXPECT_EQ(gradientCaptionLeft(TextAlignment::Right, 100, 30), 70);
    // The spare width is halved with the fraction dropped: 100 - 31 = 69, so 34.
    EXPECT_EQ(gradientCaptionLeft(TextAlignment::Center, 100, 31), 34);
    // A caption wider than the panel: -5 div 2 is -2.
    EXPECT_EQ(gradientCaptionLeft(TextAlignment::Center, 10, 15), -2);
    // A caption that does not fit is not held at 0. Its left edge goes negative, so its right edge
    // still meets the panel's, and the top position behaves the same way in the last check.
    EXPECT_EQ(gradientCaptionLeft(TextAlignment::Right, 10, 15), -5);
    EXPECT_EQ(gradientCaptionTop(21, 13), 4);
    EXPECT_EQ(gradientCaptionTop(20, 14), 3);
    EXPECT_EQ(gradientCaptionTop(5, 13), -4);
}

TEST(CheckSnapshot, EmptySnapshotActsOnAnyLeftClick) {
    CheckSnapshot snapshot;
    EXPECT_TRUE(snapshot.leftClickActs(0, false));
    EXPECT_TRUE(snapshot.leftClickActs(2, true));
    // Even a click that hits no item counts while nothing has been seen yet. Once states are held,
    // such a click is ignored.
    EXPECT_TRUE(snapshot.leftClickActs(std::nullopt, false));
    // Refreshing from a list without items leaves the snapshot empty, so the next click still
    // acts.
    snapshot.refresh({});
    EXPECT_TRUE(snapshot.empty());
    EXPECT_TRUE(snapshot.leftClickActs(0, false));
}

TEST(CheckSnapshot, HeldStatesActOnlyOnChange) {
    CheckSnapshot snapshot;
    snapshot.refresh({false, true});
    struct Row {
        std::optional<std::size_t> item;
        bool checked;
        bool acts;
    };
    // A click acts when the item's state differs from the one held, here unchecked for 0 and
    // checked for 1. Positions beyond the two held ones are compared with unchecked, so 40 needs
    // no range check by the caller.
    const Row rows[] = {
        {0, false, false},
        {0, true, true},
        {1, true, false},
        {1, false, true},
        // Items past the snapshot count as unchecked.
        {2, false, false},
        {2, true, true},
        {40, true, true},
        {std::nullopt, false, false},
        {std::nullopt, true, false},
    };
    for (const Row& r : rows) {
        // 999 is just a label for the rows without an item; the call below gets the empty optional
        // itself.
        SCOPED_TRACE(std::to_string(r.item.value_or(999)) + (r.checked ? " checked" : ""));
        EXPECT_EQ(snapshot.leftClickActs(r.item, r.checked), r.acts);
    }
}

// A list of check states clicked the way the widget does it: judge, then refresh.
TEST(CheckSnapshot, FiresOnceWhileEmptyThenOnlyOnChanges) {
    std::vector<bool> list{false, true, false};
    CheckSnapshot snapshot;
    int fired = 0;
    // The state is flipped before the judging, so the snapshot still holds the old value to
    // compare with. Only a click that fired refreshes, and it stores the whole list. A click
    // without effect therefore leaves a change in another item waiting to be reported.
    auto click = [&](std::size_t item, bool toggles) {
        if (toggles)
            list[item] = !list[item];
        if (snapshot.leftClickActs(item, list[item])) {
            ++fired;
            snapshot.refresh(list);
        }
    };
    click(0, false); // no box hit, but nothing was seen yet
    EXPECT_EQ(fired, 1);
    click(1, false);
    click(0, false);
    EXPECT_EQ(fired, 1);
    // Item 2 goes from unchecked to checked, which differs from the held state and fires. The
    // click after it flips nothing, finds the refreshed state and stays quiet.
    click(2, true);
    EXPECT_EQ(fired, 2);
    click(2, false);
    EXPECT_EQ(fired, 2);
    // Changed by the program since the last refresh: the next click on it reports it.
    list[1] = false;
    click(1, false);
    EXPECT_EQ(fired, 3);
    click(1, false);
    EXPECT_EQ(fired, 3);
}

TEST(CheckSnapshot, SpaceActsEveryTimeAnItemIsSelected) {
    // Both flags are needed. The function is static and sees no held states, which is why the key
    // acts even when nothing changed.
    EXPECT_TRUE(CheckSnapshot::keyActs(true, true));
    EXPECT_FALSE(CheckSnapshot::keyActs(true, false));
    EXPECT_FALSE(CheckSnapshot::keyActs(false, true));
}

TEST(CheckSnapshot, DrawingRefreshesOnlyWhenTheCountDiffers) {
    CheckSnapshot snapshot;
    // An empty snapshot and an empty list agree, so nothing needs refreshing.
    EXPECT_FALSE(snapshot.refreshBeforeDraw(0));
    EXPECT_TRUE(snapshot.refreshBeforeDraw(2));
    snapshot.refresh({true, false});
    // Only the count is passed in, so a changed check state with the same number of items does not
    // trigger a refresh. That keeps the change visible to the next click.
    EXPECT_FALSE(snapshot.refreshBeforeDraw(2));
    EXPECT_TRUE(snapshot.refreshBeforeDraw(1));
    EXPECT_TRUE(snapshot.refreshBeforeDraw(3));
}

TEST(CheckSnapshot, HandlerRunsOnlyForAnExistingItemOfAFilledList) {
    // Three conditions must hold together: a count above zero and both flags. Each of the
    // following lines breaks one.
    EXPECT_TRUE(CheckSnapshot::fires(1, true, true));
    EXPECT_FALSE(CheckSnapshot::fires(0, true, true));
    EXPECT_FALSE(CheckSnapshot::fires(3, false, true));
    EXPECT_FALSE(CheckSnapshot::fires(3, true, false));
}

TEST(PaintedGroupBoxRules, CaptionLeftEdgeByStyleAndReadingOrder) {
    struct Row {
        DrawStyle style;
        bool rtl;
        int left;
    };
    // A 200 x 80 box, caption 50 wide (54 when drawn), text 13 high.
    const Row rows[] = {
        {DrawStyle::Line, false, 32},     {DrawStyle::Frame, false, 8},
        {DrawStyle::FrameOval, false, 8}, {DrawStyle::Line, true, 142},
        {DrawStyle::Frame, true, 142},    {DrawStyle::FrameOval, true, 142},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(r.style)) + (r.rtl ? " rtl" : ""));
        // The lines come first because the caption is placed relative to the frame they return.
        const GroupBoxLines lines = groupBoxLines(r.style, 200, 80, 13);
        const Rect caption = groupBoxCaptionRect(r.style, r.rtl, lines.frame, 50, 54, 13);
        EXPECT_EQ(caption, (Rect::fromEdges(r.left, 0, r.left + 54, 13)));
    }
}

TEST(PaintedGroupBoxRules, FrameStartsHalfATextLineDown) {
    const GroupBoxLines frame = groupBoxLines(DrawStyle::Frame, 200, 80, 13);
    // The top edge is half the text height less one: 13 div 2 - 1 = 5, and for the height of 16
    // below 8 - 1 = 7. The edge then runs behind the caption, whose rectangle starts at 0.
    EXPECT_EQ(frame.frame, (Rect::fromEdges(0, 5, 200, 80)));
    EXPECT_TRUE(frame.drawFrame);
    EXPECT_FALSE(frame.drawTopLine);
    const GroupBoxLines oval = groupBoxLines(DrawStyle::FrameOval, 200, 80, 16);
    EXPECT_EQ(oval.frame, (Rect::fromEdges(0, 7, 200, 80)));
    EXPECT_TRUE(oval.drawFrame);
    EXPECT_FALSE(oval.drawTopLine);
}

TEST(PaintedGroupBoxRules, LineStyleDrawsTheTopEdgeWithASlantedEnd) {
    const GroupBoxLines line = groupBoxLines(DrawStyle::Line, 200, 80, 13);
    EXPECT_FALSE(line.drawFrame);
    EXPECT_TRUE(line.drawTopLine);
    // The line begins 3 pixels in to leave room for the slant, whose first point is the same one.
    // From there each step goes one left and one down, ending at the box's left edge in (0,8).
    EXPECT_EQ(line.lineFrom, (Point{3, 5}));
    EXPECT_EQ(line.lineTo, (Point{200, 5}));
    EXPECT_EQ(line.slant[0], (Point{3, 5}));
    EXPECT_EQ(line.slant[1], (Point{2, 6}));
    EXPECT_EQ(line.slant[2], (Point{1, 7}));
    EXPECT_EQ(line.slant[3], (Point{0, 8}));
}

TEST(FramedTableRules, FrameWidthPixelsAndReadingBack) {
    EXPECT_EQ(frameWidthPixels(FrameWidth::None), 0);
    EXPECT_EQ(frameWidthPixels(FrameWidth::Small), 1);
    EXPECT_EQ(frameWidthPixels(FrameWidth::Normal), 3);
    // Only 0 and 1 have a width of their own; every other number here, negative ones included,
    // reads back as Normal. The three real widths survive the round trip, but 2 or 7 would come
    // back as 3 pixels.
    const std::pair<int, FrameWidth> back[] = {{0, FrameWidth::None},   {1, FrameWidth::Small},
                                               {3, FrameWidth::Normal}, {2, FrameWidth::Normal},
                                               {7, FrameWidth::Normal}, {-1, FrameWidth::Normal}};
    for (const auto& [pixels, width] : back)
        EXPECT_EQ(frameWidthOf(pixels), width) << pixels;
}

TEST(FramedTableRules, NoFrameLeavesTheHeaderAtTheTopLeft) {
    const TableLines l = tableLines(0, 300, 150, 20);
    // Without a frame the header spans the full 300 pixels and keeps its height of 20.
    EXPECT_EQ(l.header, (Rect::fromEdges(0, 0, 300, 20)));
    EXPECT_FALSE(l.drawFrame);
    EXPECT_EQ(l.penWidth, 0);
}

TEST(FramedTableRules, NormalFrameInsetsTheHeaderAndDrawsTheSeparatorBelowIt) {
    const TableLines l = tableLines(3, 300, 150, 20);
    EXPECT_TRUE(l.drawFrame);
    EXPECT_EQ(l.penWidth, 3);
    // The header moves in by the full pen width on the left, top and right, and its height of 20
    // is added below that: 3 + 20 = 23.
    EXPECT_EQ(l.header, (Rect::fromEdges(3, 3, 297, 23)));
    EXPECT_EQ(l.frame, (Rect::fromEdges(1, 1, 299, 149)));
    EXPECT_EQ(l.separatorY, 24); // header bottom edge + 3 div 2
    EXPECT_EQ(l.separatorLeft, 1);
    EXPECT_EQ(l.separatorRight, 299);
}

TEST(FramedTableRules, SmallFrameAndOtherHeaderHeights) {
    const TableLines small = tableLines(1, 100, 60, 30);
    EXPECT_EQ(small.header, (Rect::fromEdges(1, 1, 99, 31)));
    // Half of a 1 pixel pen is 0, so the separator lies right on the header's bottom edge: 1 + 30
    // + 0 = 31.
    EXPECT_EQ(small.separatorY, 31);
    EXPECT_EQ(small.penWidth, 1);
}

TEST(FramedTableRules, TooNarrowATableGivesAnEmptyHeader) {
    const TableLines l = tableLines(3, 4, 10, 20);
    // The right edge would be 4 - 3 = 1, left of the left edge at 3. It is raised to 3, giving a
    // header of width 0 and not a reversed rectangle.
    EXPECT_EQ(l.header, (Rect::fromEdges(3, 3, 3, 23)));
    // A header height below zero is taken as 0, so the bottom edge and the separator both stay at
    // 0.
    const TableLines negative = tableLines(0, 50, 10, -5);
    EXPECT_EQ(negative.header, (Rect::fromEdges(0, 0, 50, 0)));
    EXPECT_EQ(negative.separatorY, 0);
}

} // namespace control_rules_test
} // namespace
