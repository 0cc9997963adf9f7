/*
 * Checks how a window position is corrected so that its title bar can be reached, and how a first
 * position is chosen. The corrected position depends on the screen that holds most of the window,
 * or on the primary one when no screen holds any of it. All rectangles are x, y, width and height,
 * with the second screen placed directly right of the first.
 */
#include "core/layout/window_placement.h"

#include <gtest/gtest.h>

namespace {
namespace window_placement_test {

using namespace varnimo::layout;
namespace platform = varnimo::platform;

namespace {
const platform::Rect kLeftScreen{0, 0, 1920, 1080};
const platform::Rect kRightScreen{1920, 0, 1280, 1024};
} // namespace

TEST(WindowPlacement, TitleBarStaysOnTheScreenHoldingMostOfTheWindow) {
    struct Case {
        const char* name;
        platform::Rect frame;
        std::vector<platform::Rect> screens;
        // Index into screens, which decides the result only when the frame touches none of them.
        std::size_t primary;
        platform::Point expected;
    };
    const std::vector<platform::Rect> both{kLeftScreen, kRightScreen};
    // The limits follow from the sizes: 1920 - 736 = 1184 is the largest x on the left screen, and
    // 1080 - 24 = 1056 the largest y that still shows the title bar. A frame at x 1800 has 120
    // pixels on the left screen and 616 on the right, so it moves to 1920.
    const Case cases[] = {
        {"already on screen", {100, 200, 736, 470}, {kLeftScreen}, 0, {100, 200}},
        {"title bar above the top", {100, -20, 736, 470}, {kLeftScreen}, 0, {100, 0}},
        {"climbed far above", {100, -60, 736, 470}, {kLeftScreen}, 0, {100, 0}},
        {"left of the screen", {-300, 50, 736, 470}, {kLeftScreen}, 0, {0, 50}},
        {"past the right edge", {1500, 50, 736, 470}, {kLeftScreen}, 0, {1184, 50}},
        {"only the title bar above the bottom",
         {100, 1070, 736, 470},
         {kLeftScreen},
         0,
         {100, 1056}},
        {"wider than the screen", {-50, 10, 2000, 470}, {kLeftScreen}, 0, {0, 10}},
        {"mostly on the second monitor", {1800, -30, 736, 470}, both, 0, {1920, 0}},
        {"mostly on the first monitor", {1500, 100, 736, 470}, both, 0, {1184, 100}},
        {"from a removed monitor", {3500, 400, 736, 470}, both, 0, {1184, 400}},
        {"removed monitor, second is primary", {-2000, 400, 736, 470}, both, 1, {1920, 400}},
        {"from a larger monitor", {2500, 1300, 736, 470}, {kLeftScreen}, 0, {1184, 1056}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keepTitleBarOnScreen(c.frame, 24, c.screens, c.primary), c.expected);
    }
}

// With an empty list the primary index 0 points at nothing, so the position must come back
// unchanged, even when negative.
TEST(WindowPlacement, NoScreenKeepsThePosition) {
    EXPECT_EQ(keepTitleBarOnScreen({-20, -20, 700, 400}, 24, {}, 0), (platform::Point{-20, -20}));
}

TEST(WindowPlacement, FirstWindowIsCentredOnTheScreen) {
    // Half the spare room on each side: (1920 - 736) / 2 = 592 and (1080 - 470) / 2 = 305. The
    // right screen adds its own origin, 1920 + 272 = 2192.
    EXPECT_EQ(centredOn(kLeftScreen, 736, 470), (platform::Point{592, 305}));
    EXPECT_EQ(centredOn(kRightScreen, 736, 470), (platform::Point{2192, 277}));
    // Larger than the screen: its top-left corner, so the title bar is reachable.
    EXPECT_EQ(centredOn({0, 0, 640, 480}, 736, 520), (platform::Point{0, 0}));
}

} // namespace window_placement_test
} // namespace
