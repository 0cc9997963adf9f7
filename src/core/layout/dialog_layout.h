#pragma once

#include "core/platform/geometry.h"
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Geometry of the run-time dialogs, worked out from plain measures so it can be checked
// without a display. All sizes are pixels; "client" is the area inside the window frame.
namespace varnimo::layout {

// a * b / c with the product taken first and the quotient rounded to the nearest integer,
// halves away from zero. 0 when c is 0.
int mulDiv(int a, int b, int c);

// The average character of the dialog font, the base of the dialog units.
struct CharSize {
    int cx = 0;
    int cy = 0;
};

// `lettersWidth` and `lettersHeight`: the extent of "A".."Z" followed by "a".."z".
CharSize averageCharSize(int lettersWidth, int lettersHeight);
// n dialog units across (n * cx / 4) and down (n * cy / 8), rounded.
int horizontalUnits(int n, CharSize ch);
int verticalUnits(int n, CharSize ch);
// The caption height the dialogs add is kept in a byte.
int captionHeightByte(int captionHeight);

struct InputTwoValuesLayout {
    platform::Size client;
    std::array<platform::Rect, 2> labels;
    std::array<platform::Rect, 2> fields;
    platform::Rect ok;
    platform::Rect cancel;
};

inline constexpr int kInputTwoValuesMaxLength = 500;

InputTwoValuesLayout layoutInputTwoValues(CharSize ch, int screenWidth, int captionHeight,
                                          platform::Size label1, platform::Size label2,
                                          int fieldHeight);

// A label above a one-line field with "OK" right of it (InputNumber, ChooseFromList).
struct InputLineLayout {
    platform::Size client;
    platform::Rect label;
    platform::Rect field;
    platform::Rect ok;
};

InputLineLayout layoutInputNumber(CharSize ch, int captionHeight, platform::Size label,
                                  int fieldHeight);
InputLineLayout layoutChooseFromList(CharSize ch, int screenWidth, int captionHeight,
                                     platform::Size label, int fieldHeight);
// The list of a simple (always open) choice list: under its edit field, down to the client
// bottom less the field's left margin; no height when the window is too low for it.
platform::Rect simpleListRect(const platform::Rect& edit, int clientHeight);

// The number an InputNumber text stands for: a whole number (blanks around it allowed) is
// clamped to the bounds; anything else counts as the minimum. A maximum below the minimum
// counts as the minimum.
int numberFromText(const std::string& text, int minimum, int maximum);

// The entry a choice list reports: the selected entry while the text still shows it, else
// the first entry equal to the text, else -1.
int chosenEntry(const std::vector<std::string>& items, int selected, const std::string& text);

struct WaitWindowLayout {
    platform::Size window;
    std::optional<platform::Rect> image;
    platform::Rect label;
};

WaitWindowLayout layoutWaitWindow(std::optional<platform::Size> picture, platform::Size label);

struct ButtonKind {
    std::uint16_t bit;
    const char* caption;
    int result;
};

// The eleven buttons in bit order.
const std::array<ButtonKind, 11>& askButtonKinds();

struct PlacedButton {
    std::string caption;
    int result = 0;
    platform::Rect rect;
    bool operator==(const PlacedButton&) const = default;
};

struct AskWithButtonsLayout {
    platform::Rect image;
    platform::Rect label;
    std::vector<PlacedButton> buttons;
    // The whole window including the caption bar, and the client area below it.
    platform::Size window;
    platform::Size client;
};

// `picture`: the size the picture is shown at (the image is placed even without a picture);
// `label`: the size of the label holding the text.
AskWithButtonsLayout layoutAskWithButtons(bool hasPicture, platform::Size picture,
                                          platform::Size label, std::uint16_t buttonSet,
                                          int captionHeight);

// The result of a button dialog from the code it closed with: a button's result as is,
// 0 (the close box) as "Cancel", anything else as 100.
int askWithButtonsResult(int closeCode);

} // namespace varnimo::layout
