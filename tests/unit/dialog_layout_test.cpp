/*
 * Checks the arithmetic behind the dialogs: measured sizes go in (font, screen width, caption
 * height, label, picture) and pixel rectangles come out, so no window has to be opened. The first
 * tests pin down the conversion from dialog units to pixels, and the expected layout numbers
 * further down follow the same roundings. Then come the text and selection rules of the input
 * dialogs, the wait window and the window with up to eleven buttons. The tests share just a
 * constant font and a helper, so they can run in any order.
 */
#include "core/layout/dialog_layout.h"

#include <gtest/gtest.h>

namespace {
namespace dialog_layout_test {

using namespace varnimo::layout;
namespace platform = varnimo::platform;

namespace {

// A small dialog font: 52 letters 363 pixels wide, 13 high.
const CharSize kFont = averageCharSize(363, 13);

std::vector<std::string> captions(const AskWithButtonsLayout& layout) {
    std::vector<std::string> out;
    for (const PlacedButton& b : layout.buttons)
        out.push_back(b.caption);
    return out;
}

} // namespace

TEST(DialogUnits, AverageCharacterIsTheWidthOverFiftyTwoTruncated) {
    EXPECT_EQ(kFont.cx, 6); // 363 / 52 = 6.98
    EXPECT_EQ(kFont.cy, 13);
    // 51 / 52 truncates to 0: a font this narrow gets a width of zero, with no lower limit of 1.
    EXPECT_EQ(averageCharSize(51, 10).cx, 0);
}

// A horizontal unit is a quarter of the character width, a vertical one an eighth of its height.
// 60 units of 13 give 780 / 8 = 97.5, so 98.
TEST(DialogUnits, MultiplyFirstThenRoundToNearest) {
    struct Case {
        int n, size;
        bool horizontal;
        int expected;
    };
    const Case cases[] = {
        {8, 6, true, 12},    {50, 7, true, 88},   // 87.5 rounds up
        {50, 6, true, 75},   {3, 5, true, 4},     // 3.75: dividing first would give 0 or 3
        {19, 13, false, 31}, {14, 13, false, 23}, // 30.875, 22.75
        {60, 13, false, 98}, {8, 13, false, 13},  {0, 13, false, 0},
    };
    for (const Case& c : cases) {
        const int got =
            c.horizontal ? horizontalUnits(c.n, {c.size, 0}) : verticalUnits(c.n, {0, c.size});
        EXPECT_EQ(got, c.expected) << c.n << " units of " << c.size;
    }
}

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZeroAndSurvivesZeroDivisor) {
    EXPECT_EQ(mulDiv(7, 1, 2), 4);
    EXPECT_EQ(mulDiv(-7, 1, 2), -4);
    EXPECT_EQ(mulDiv(7, 1, -2), -4);
    EXPECT_EQ(mulDiv(60, 13, 7), 111); // 111.43
    EXPECT_EQ(mulDiv(5, 5, 0), 0);
    // The product 6000000000 does not fit in 32 bits, and the quotient 3000000000 is still above
    // the largest int, so the result stops there.
    EXPECT_EQ(mulDiv(2000000000, 3, 2), 2147483647); // saturates instead of wrapping
}

// The height is taken modulo 256: 300 - 256 = 44. The layouts below show the same wrap for tall
// captions.
TEST(DialogUnits, CaptionHeightIsKeptInAByte) {
    EXPECT_EQ(captionHeightByte(22), 22);
    EXPECT_EQ(captionHeightByte(256), 0);
    EXPECT_EQ(captionHeightByte(300), 44);
}

TEST(InputTwoValuesLayout, PlacesLabelsFieldsAndButtons) {
    const InputTwoValuesLayout l = layoutInputTwoValues(kFont, 1024, 22, {60, 13}, {70, 14}, 21);
    // 1024 / 3 = 341 units of 6 / 4 = 511.5
    EXPECT_EQ(l.client, (platform::Size{512, 111 + 22}));
    EXPECT_EQ(l.labels[0], (platform::Rect{12, 8, 60, 13}));
    EXPECT_EQ(l.labels[1], (platform::Rect{12, 51, 70, 14}));
    // 19 * 13 / 9 = 27.4; the second row 39 pixels lower; both as wide as the client less the
    // margins.
    EXPECT_EQ(l.fields[0], (platform::Rect{12, 27, 488, 21}));
    EXPECT_EQ(l.fields[1], (platform::Rect{12, 66, 488, 21}));
    // A button is 50 by 14 units: 50 * 6 / 4 = 75 and 14 * 13 / 8 = 22.75, so 23. Cancel follows 5
    // pixels after OK.
    EXPECT_EQ(l.ok, (platform::Rect{12, 98, 75, 23}));
    EXPECT_EQ(l.cancel, (platform::Rect{12 + 75 + 5, 98, 75, 23}));
}

TEST(InputTwoValuesLayout, ScreenIsDividedBeforeConvertingToUnits) {
    // 1001 / 3 = 333 units: 333 * 6 / 4 = 499.5 gives 500; 1001 * 6 / 12 = 500.5 would give 501.
    EXPECT_EQ(layoutInputTwoValues(kFont, 1001, 0, {}, {}, 21).client.width, 500);
}

TEST(InputLineLayout, NumberDialogIs170Wide) {
    const InputLineLayout l = layoutInputNumber(kFont, 22, {90, 13}, 22);
    EXPECT_EQ(l.client, (platform::Size{170, 55 + 22})); // 42 * 13 / 10 = 54.6
    EXPECT_EQ(l.label, (platform::Rect{12, 13, 90, 13}));
    EXPECT_EQ(l.field, (platform::Rect{12, 31, 170 - 36 - 75, 22}));
    // OK sits one margin right of the field, as high as the field.
    EXPECT_EQ(l.ok, (platform::Rect{24 + 59, 31, 75, 22}));
}

TEST(InputLineLayout, ChoiceDialogIsHalfTheScreenWide) {
    const InputLineLayout l = layoutChooseFromList(kFont, 1025, 300, {90, 13}, 24);
    // 1025 / 2 truncates to 512, and the caption height 300 counts as 44.
    EXPECT_EQ(l.client, (platform::Size{512, 55 + 44}));
    EXPECT_EQ(l.field, (platform::Rect{12, 31, 512 - 36 - 75, 24}));
    EXPECT_EQ(l.ok, (platform::Rect{24 + 401, 31, 75, 24}));
}

TEST(InputLineLayout, FieldNeverGetsANegativeWidth) {
    // A big font leaves no room in the 170-pixel number dialog.
    const InputLineLayout l = layoutInputNumber({20, 30}, 0, {}, 30);
    // The margin is 8 * 20 / 4 = 40 and the button 50 * 20 / 4 = 250 wide, so 170 - 120 - 250 =
    // -200 is raised to 0. OK then stands two margins from the left.
    EXPECT_EQ(l.field.width, 0);
    EXPECT_EQ(l.ok.x, 2 * 40);
}

TEST(InputLineLayout, SimpleListFillsTheRoomUnderItsEdit) {
    const platform::Rect edit{12, 31, 401, 22};
    // The list starts where the edit ends, 31 + 22 = 53, and leaves 12 at the bottom. In a height
    // of 60 that would be -5, so it is held at 0.
    EXPECT_EQ(simpleListRect(edit, 200), (platform::Rect{12, 53, 401, 200 - 53 - 12}));
    EXPECT_EQ(simpleListRect(edit, 60).height, 0);
}

TEST(NumberFromText, ClampsNumbersAndTakesTheMinimumForOtherText) {
    struct Case {
        const char* text;
        int minimum, maximum, expected;
    };
    // Blanks around the number and a leading sign are accepted; other text gives the minimum. A
    // number too long for an int still counts by its sign, so it ends at the maximum or the
    // minimum. With the bounds reversed the minimum wins: 5 in 10..3 gives 10.
    const Case cases[] = {
        {"40", 1, 25, 25},
        {"abc", 1, 25, 1},
        {"7", 1, 25, 7},
        {" 12 ", 1, 25, 12},
        {"0", 1, 25, 1},
        {"-5", 0, 15, 0},
        {"+9", 0, 15, 9},
        {"", 0, 15, 0},
        {"12a", 1, 25, 1},
        {"1 2", 1, 25, 1},
        {"-", 1, 25, 1},
        {"99999999999999999999", 1, 25, 25},
        {"-99999999999999999999", 1, 25, 1},
        {"5", 10, 3, 10}, // bounds the wrong way round
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberFromText(c.text, c.minimum, c.maximum), c.expected)
            << '"' << c.text << "\" in " << c.minimum << ".." << c.maximum;
}

TEST(ChosenEntry, KeepsTheSelectionWhileTheTextShowsIt) {
    const std::vector<std::string> items = {"alpha", "beta", "alpha"};
    // Two entries read "alpha"; the selected one, 2, is kept instead of the first match, 0. When
    // the selected entry does not match, the first one that does is taken.
    EXPECT_EQ(chosenEntry(items, 2, "alpha"), 2);
    EXPECT_EQ(chosenEntry(items, 0, "beta"), 1);
    EXPECT_EQ(chosenEntry(items, -1, "alpha"), 0);
    EXPECT_EQ(chosenEntry(items, 1, "gamma"), -1);
    EXPECT_EQ(chosenEntry(items, 1, "Beta"), -1);
    EXPECT_EQ(chosenEntry(items, 7, "beta"), 1);
    EXPECT_EQ(chosenEntry({}, 0, ""), -1);
}

TEST(WaitWindowLayout, WithoutPictureFramesTheLabel) {
    const WaitWindowLayout l = layoutWaitWindow(std::nullopt, {100, 13});
    EXPECT_FALSE(l.image.has_value());
    EXPECT_EQ(l.label, (platform::Rect{15, 15, 100, 13}));
    EXPECT_EQ(l.window, (platform::Size{130, 43}));
}

TEST(WaitWindowLayout, ShortLabelIsCentredOnThePicture) {
    const WaitWindowLayout l = layoutWaitWindow(platform::Size{16, 16}, {100, 13});
    ASSERT_TRUE(l.image.has_value());
    EXPECT_EQ(*l.image, (platform::Rect{15, 15, 16, 16}));
    // The label starts 15 after the picture, 15 + 16 + 15 = 46, and is centred on its height: 15 +
    // (16 - 13) / 2 = 16 with the half dropped.
    EXPECT_EQ(l.label, (platform::Rect{46, 16, 100, 13}));
    EXPECT_EQ(l.window, (platform::Size{161, 46})); // the picture is the lower one
}

TEST(WaitWindowLayout, TallLabelStartsAtTheTop) {
    const WaitWindowLayout l = layoutWaitWindow(platform::Size{16, 16}, {100, 40});
    // Centring would put the label at 15 + (16 - 40) / 2 = 3, inside the border, so it stays at 15
    // and sets the height: 15 + 40 + 15 = 70.
    EXPECT_EQ(l.label, (platform::Rect{46, 15, 100, 40}));
    EXPECT_EQ(l.window, (platform::Size{161, 70}));
}

TEST(AskWithButtonsLayout, NoButtonsSizesToTheLabel) {
    const AskWithButtonsLayout l = layoutAskWithButtons(false, {0, 0}, {50, 13}, 0, 22);
    EXPECT_TRUE(l.buttons.empty());
    EXPECT_EQ(l.label, (platform::Rect{15, 15, 50, 13}));
    EXPECT_EQ(l.window, (platform::Size{65 + 30, 22 + 28 + 55}));
    EXPECT_EQ(l.client, (platform::Size{95, 83}));
    EXPECT_EQ(askWithButtonsResult(0), 2); // the close box is "Cancel"
}

TEST(AskWithButtonsLayout, YesNoBesideAPicture) {
    // 260 is 256 + 4, so bits 8 and 2 are set. A button's result is its bit number plus one: Yes
    // is 3 and No is 9.
    const AskWithButtonsLayout l = layoutAskWithButtons(true, {48, 48}, {120, 40}, 260, 22);
    EXPECT_EQ(l.image, (platform::Rect{15, 15, 48, 48}));
    EXPECT_EQ(l.label, (platform::Rect{78, 15, 120, 40}));
    // The picture is lower than the label: buttons 15 under it. Next free left is 195, not
    // beyond the label's right edge 198, so the width follows the label; the spare 33 pixels
    // move each button by 33 / 2.
    ASSERT_EQ(l.buttons.size(), 2u);
    EXPECT_EQ(l.buttons[0], (PlacedButton{"Yes", 3, {15 + 16, 78, 85, 25}}));
    EXPECT_EQ(l.buttons[1], (PlacedButton{"No", 9, {105 + 16, 78, 85, 25}}));
    EXPECT_EQ(l.window, (platform::Size{228, 22 + 63 + 55}));
}

TEST(AskWithButtonsLayout, LongTextWidensTheWindowAndMovesALoneButtonByAllTheSpare) {
    const AskWithButtonsLayout l = layoutAskWithButtons(false, {0, 0}, {600, 13}, 1, 22);
    EXPECT_EQ(l.window.width, 615 + 30);
    ASSERT_EQ(l.buttons.size(), 1u);
    // One button takes a slot of 85 + 5 from 15 on, so the next free left is 105. All the spare
    // 645 - 105 = 540 goes to this button, which leaves the 5 of its gap at the right edge.
    EXPECT_EQ(l.buttons[0].rect.x, 15 + (645 - 105));
    EXPECT_EQ(l.buttons[0].rect.right(), l.client.width - 5);
}

TEST(AskWithButtonsLayout, SpareRoomOnlyCountsAboveFifteen) {
    struct Case {
        int labelWidth, windowWidth, buttonLeft;
    };
    // One button: the next free left is 105. A label ending before it gives a window of
    // 105 + 15 and no shift; a label ending exactly there gives label + 30 and a 30 shift.
    const Case cases[] = {{89, 120, 15}, {90, 135, 45}, {200, 245, 15 + 140}};
    for (const Case& c : cases) {
        const AskWithButtonsLayout l =
            layoutAskWithButtons(false, {0, 0}, {c.labelWidth, 13}, 2, 22);
        EXPECT_EQ(l.window.width, c.windowWidth) << c.labelWidth;
        ASSERT_EQ(l.buttons.size(), 1u);
        // The 15 after the last slot is there whenever the buttons set the width; counting it as
        // spare would move the button in the first row.
        EXPECT_EQ(l.buttons[0].rect.x, c.buttonLeft) << c.labelWidth;
    }
}

TEST(AskWithButtonsLayout, AllElevenInBitOrder) {
    const AskWithButtonsLayout l = layoutAskWithButtons(false, {0, 0}, {50, 13}, 0x07FF, 22);
    EXPECT_EQ(captions(l),
              (std::vector<std::string>{"OK", "Cancel", "Yes", "YesToAll", "Save", "SaveToAll",
                                        "Add", "Rewrite", "No", "NoToAll", "Help"}));
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
        EXPECT_EQ(l.buttons[i].result, static_cast<int>(i) + 1);
        // The window ends 15 after the last button: no spare, no shift.
        EXPECT_EQ(l.buttons[i].rect, (platform::Rect{15 + 90 * static_cast<int>(i), 43, 85, 25}));
    }
    EXPECT_EQ(l.window.width, 15 + 11 * 90 + 15);
}

TEST(AskWithButtonsLayout, BitsAboveTheElevenButtonsAreIgnored) {
    // 0xF804 is bit 2 for Yes plus bits 11 to 15, which belong to no button.
    const AskWithButtonsLayout l = layoutAskWithButtons(false, {0, 0}, {50, 13}, 0xF804, 22);
    EXPECT_EQ(captions(l), std::vector<std::string>{"Yes"});
}

TEST(AskWithButtonsLayout, CaptionHeightCountsModulo256) {
    EXPECT_EQ(layoutAskWithButtons(false, {0, 0}, {50, 13}, 2, 300).window.height, 44 + 28 + 55);
}

TEST(AskWithButtonsLayout, EmptyPictureStillCountsForTheBottom) {
    // Without a picture the label starts at 15, but the image keeps its size.
    const AskWithButtonsLayout l = layoutAskWithButtons(false, {48, 48}, {50, 13}, 1, 0);
    EXPECT_EQ(l.label.x, 15);
    // The label ends at 28, but a picture of 48 from 15 on would end at 63, and the buttons go 15
    // under the lower of the two.
    EXPECT_EQ(l.buttons[0].rect.y, 63 + 15);
}

TEST(AskWithButtonsResult, ButtonsAsTheyAreAnythingElseIs100) {
    EXPECT_EQ(askWithButtonsResult(1), 1);
    EXPECT_EQ(askWithButtonsResult(11), 11);
    EXPECT_EQ(askWithButtonsResult(12), 100);
    EXPECT_EQ(askWithButtonsResult(-1), 100);
}

} // namespace dialog_layout_test
} // namespace
