#include "core/layout/dialog_layout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace varnimo::layout {

// Multiplies in 64 bits so the product cannot overflow, and rounds halves away from zero: 7 * 1 /
// 2 gives 4 and -7 * 1 / 2 gives -4. A zero divisor gives 0, and a result beyond int stops at its
// limit.
int mulDiv(int a, int b, int c) {
    if (c == 0)
        return 0;
    const long long product = static_cast<long long>(a) * b;
    const long long magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
    const long long result = (product < 0) != (c < 0) ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(result, INT_MIN, INT_MAX));
}

CharSize averageCharSize(int lettersWidth, int lettersHeight) {
    return {lettersWidth / 52, lettersHeight};
}

// A unit is a quarter of the character width: 8 units at width 7 are 14 pixels.
int horizontalUnits(int n, CharSize ch) {
    return mulDiv(n, ch.cx, 4);
}

// A unit is an eighth of the character height: 14 units at height 16 are 28 pixels.
int verticalUnits(int n, CharSize ch) {
    return mulDiv(n, ch.cy, 8);
}

int captionHeightByte(int captionHeight) {
    // The remainder of a negative number is negative, hence the added 256: -1 gives 255, and 300
    // gives 44.
    return (captionHeight % 256 + 256) % 256;
}

InputTwoValuesLayout layoutInputTwoValues(CharSize ch, int screenWidth, int captionHeight,
                                          platform::Size label1, platform::Size label2,
                                          int fieldHeight) {
    InputTwoValuesLayout layout;
    layout.client.width = horizontalUnits(screenWidth / 3, ch);
    layout.client.height = mulDiv(60, ch.cy, 7) + captionHeightByte(captionHeight);
    const int left = horizontalUnits(8, ch);
    const platform::Size labels[2] = {label1, label2};
    for (int i = 0; i < 2; ++i) {
        layout.labels[i] = {left, 8 + 43 * i, labels[i].width, labels[i].height};
        layout.fields[i] = {left, mulDiv(19, ch.cy, 9) + 39 * i,
                            std::max(0, layout.client.width - 2 * left), fieldHeight};
    }
    const int buttonTop = verticalUnits(60, ch);
    const int buttonWidth = horizontalUnits(50, ch);
    const int buttonHeight = verticalUnits(14, ch);
    layout.ok = {left, buttonTop, buttonWidth, buttonHeight};
    layout.cancel = {left + buttonWidth + 5, buttonTop, buttonWidth, buttonHeight};
    return layout;
}

namespace {

InputLineLayout layoutInputLine(CharSize ch, int clientWidth, int captionHeight,
                                platform::Size label, int fieldHeight) {
    InputLineLayout layout;
    layout.client = {clientWidth, mulDiv(42, ch.cy, 10) + captionHeightByte(captionHeight)};
    const int left = horizontalUnits(8, ch);
    const int okWidth = horizontalUnits(50, ch);
    layout.label = {left, verticalUnits(8, ch), label.width, label.height};
    layout.field = {left, verticalUnits(19, ch), std::max(0, clientWidth - 3 * left - okWidth),
                    fieldHeight};
    layout.ok = {2 * left + layout.field.width, layout.field.y, okWidth, fieldHeight};
    return layout;
}

} // namespace

InputLineLayout layoutInputNumber(CharSize ch, int captionHeight, platform::Size label,
                                  int fieldHeight) {
    return layoutInputLine(ch, 170, captionHeight, label, fieldHeight);
}

InputLineLayout layoutChooseFromList(CharSize ch, int screenWidth, int captionHeight,
                                     platform::Size label, int fieldHeight) {
    return layoutInputLine(ch, screenWidth / 2, captionHeight, label, fieldHeight);
}

platform::Rect simpleListRect(const platform::Rect& edit, int clientHeight) {
    return {edit.x, edit.bottom(), edit.width, std::max(0, clientHeight - edit.bottom() - edit.x)};
}

int numberFromText(const std::string& text, int minimum, int maximum) {
    // std::clamp needs its lower bound not above its upper one, so a smaller maximum is raised to
    // the minimum.
    maximum = std::max(maximum, minimum);
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return minimum;
    const auto last = text.find_last_not_of(" \t");
    std::size_t i = first;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    // A sign with nothing after it is no number.
    if (i > last)
        return minimum;
    // Digits beyond any bound only need to stay beyond it.
    long long value = 0;
    for (; i <= last; ++i) {
        // One wrong character rejects the whole text, inner blanks included: "12a" and "1 2" both
        // give the minimum, not 12.
        if (text[i] < '0' || text[i] > '9')
            return minimum;
        // The cap lies far above any int and is applied at each digit, so a long row of digits
        // cannot overflow and still ends at the maximum.
        value = std::min(value * 10 + (text[i] - '0'), 1LL << 40);
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, minimum, maximum));
}

int chosenEntry(const std::vector<std::string>& items, int selected, const std::string& text) {
    // The selected entry wins while its text still matches, which matters with duplicates: in a,
    // b, a with entry 2 selected, the text a gives 2, not 0. Otherwise the first exact match
    // counts, or -1 when there is none.
    if (selected >= 0 && static_cast<std::size_t>(selected) < items.size() &&
        items[static_cast<std::size_t>(selected)] == text)
        return selected;
    const auto it = std::find(items.begin(), items.end(), text);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

WaitWindowLayout layoutWaitWindow(std::optional<platform::Size> picture, platform::Size label) {
    WaitWindowLayout layout;
    if (!picture) {
        layout.label = {15, 15, label.width, label.height};
        layout.window = {label.width + 30, label.height + 30};
        return layout;
    }
    const platform::Rect image{15, 15, picture->width, picture->height};
    layout.image = image;
    const int top = label.height < image.height ? image.y + (image.height - label.height) / 2 : 15;
    layout.label = {image.width + 30, top, label.width, label.height};
    layout.window = {layout.label.right() + 15,
                     std::max(layout.label.bottom(), image.bottom()) + 15};
    return layout;
}

// The order here is the order of the buttons from left to right. The results run from 1 to 11, the
// range askWithButtonsResult lets through, so a new kind needs that range widened too.
const std::array<ButtonKind, 11>& askButtonKinds() {
    static const std::array<ButtonKind, 11> kInds = {{
        {1, "OK", 1},
        {2, "Cancel", 2},
        {4, "Yes", 3},
        {8, "YesToAll", 4},
        {16, "Save", 5},
        {32, "SaveToAll", 6},
        {64, "Add", 7},
        {128, "Rewrite", 8},
        {256, "No", 9},
        {512, "NoToAll", 10},
        {1024, "Help", 11},
    }};
    return kInds;
}

AskWithButtonsLayout layoutAskWithButtons(bool hasPicture, platform::Size picture,
                                          platform::Size label, std::uint16_t buttonSet,
                                          int captionHeight) {
    AskWithButtonsLayout layout;
    layout.image = {15, 15, picture.width, picture.height};
    layout.label = {hasPicture ? picture.width + 30 : 15, 15, label.width, label.height};
    const int bottom = std::max(layout.label.bottom(), layout.image.bottom());

    int next = 15;
    for (const ButtonKind& kind : askButtonKinds()) {
        if ((buttonSet & kind.bit) == 0)
            continue;
        layout.buttons.push_back({kind.caption, kind.result, {next, bottom + 15, 85, 25}});
        next += 90;
    }

    const int caption = captionHeightByte(captionHeight);
    layout.window.width = next > layout.label.right() ? next + 15 : layout.label.right() + 30;
    layout.window.height = caption + bottom + 55;
    layout.client = {layout.window.width, layout.window.height - caption};

    // Spare room on the right moves the buttons; without buttons there is nothing to move.
    const int spare = layout.client.width - next;
    if (spare > 15 && !layout.buttons.empty()) {
        const int shift = spare / static_cast<int>(layout.buttons.size());
        for (PlacedButton& button : layout.buttons)
            button.rect.x += shift;
    }
    return layout;
}

int askWithButtonsResult(int closeCode) {
    // A close code of 0 counts as Cancel, whose result is 2. Codes outside 1 to 11 become 100,
    // which no button returns.
    if (closeCode == 0)
        return 2;
    return closeCode >= 1 && closeCode <= 11 ? closeCode : 100;
}

} // namespace varnimo::layout
