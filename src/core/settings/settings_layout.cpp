/*
 * Computes where the settings window's controls go and holds the fixed tables its buttons are made
 * from. The layout functions keep no state: each takes sizes and current rectangles, changes
 * copies and returns them, so the caller has to apply the result and pass the new rectangles in at
 * the next resize. All arithmetic is in whole pixels and the layout functions don't clamp, so a
 * very small client area gives negative sizes; constrainWindowSize is the one function that
 * enforces a floor.
 */
#include "core/settings/settings_layout.h"

#include <algorithm>

namespace varnimo::settings::window_layout {

const std::array<ButtonSpec, 10>& toolbarButtons() {
    // Buttons stand 56 apart, 49 of width and a gap of 7, so sbClose ends at 507. The table is
    // built on the first call and lives until the program ends, so callers may keep the reference.
    static const std::array<ButtonSpec, 10> kButtons{{
        {"sbSave", 10, "Save", Command::SaveAll},
        {"sbInTop", 66, "Open / Save datafile", Command::DatafileMenu},
        {"RxSpeedButton5", 122, "Plus", Command::NewLinksButton},
        {"sbSection", 178, "Add section", Command::AddSection},
        {"sbRun", 234, "Run", Command::RunItem},
        {"sbMark", 290, "Include/Exclude item(s)", Command::IncludeExcludeAllItems},
        {"sbDeleteAll", 346, "Delete section / All items", Command::DeleteAllButton},
        {"sbHelp", 402, "Help", Command::Help},
        {"sbClose", 458, "Exit", Command::Close},
        {"sbSetTab", kDesignWidth - kButtonWidth - 10, "Main / Sections setting",
         Command::SwitchView},
    }};
    return kButtons;
}

const std::array<ButtonSpec, 4>& itemButtonList() {
    // The last button ends at 158 + 47 = 205, inside the panel height of 209; a taller or fifth
    // button needs a larger kItemButtonsHeight.
    static const std::array<ButtonSpec, 4> kButtons{{
        {"RxSpeedButton1", 5, "Add", Command::ItemAdd},
        {"RxSpeedButton2", 56, "Delete", Command::ItemDelete},
        {"RxSpeedButton3", 108, "Move up", Command::MoveUp},
        {"RxSpeedButton4", 158, "Move down", Command::MoveDown},
    }};
    return kButtons;
}

const std::array<ButtonSpec, 3>& jumpButtons() {
    // Position 0 is a placeholder: layoutSectionsView computes the places, matching them by index,
    // so the order and count here must agree with its jumpButtons array.
    static const std::array<ButtonSpec, 3> kButtons{{
        {"SpeedButton1", 0, "", Command::JumpFirst},
        {"SpeedButton3", 0, "", Command::JumpMiddle},
        {"SpeedButton2", 0, "", Command::JumpLast},
    }};
    return kButtons;
}

Rect setTabButton(Rect button, int clientWidth) {
    // At the design width this gives 720 - 49 - 10 = 661, the same left as in the toolbar table.
    button.left = clientWidth - button.width - 10;
    return button;
}

SectionsViewLayout layoutSectionsView(Size client, Rect pageControl, Rect itemButtons,
                                      int statusBarHeight, Size noSectionsLabel) {
    SectionsViewLayout out;
    out.pageControl = pageControl;
    // The left margin is taken off twice to leave room on the right as well. With client width
    // 720, left 5 and a panel 59 wide, the pages get 720 - 10 - 59 = 651.
    out.pageControl.width = client.width - 2 * pageControl.left - itemButtons.width;
    out.pageControl.height = client.height - statusBarHeight - 10 - pageControl.top;
    out.itemButtons = itemButtons;
    // Must follow the width calculation, since right() depends on it.
    out.itemButtons.left = out.pageControl.right() + 1;
    // Centred in the page control's own coordinates, so its left and top are not added; a label
    // larger than the page gets a negative offset.
    out.noSectionsLabel = {(out.pageControl.width - noSectionsLabel.width) / 2,
                           (out.pageControl.height - noSectionsLabel.height) / 2,
                           noSectionsLabel.width, noSectionsLabel.height};
    int left = out.itemButtons.left + 2;
    for (Rect& button : out.jumpButtons) {
        // The three buttons touch: 2 + 3 * 15 = 47 pixels, which fits the 59 wide panel.
        button = {left, out.pageControl.top + 2, kJumpButtonWidth, kJumpButtonHeight};
        left += kJumpButtonWidth;
    }
    return out;
}

OptionsViewLayout layoutOptionsView(Size client, Rect main, int pictureGroupClientWidth,
                                    int pictureFieldLeft) {
    OptionsViewLayout out;
    out.main = main;
    out.main.width = client.width - 60;
    out.main.height = client.height - main.top - 40;
    out.pictureFieldWidth = pictureGroupClientWidth - pictureFieldLeft - 10;
    return out;
}

OptionsPage layoutOptionsPage(Size panel, const OptionsPage& current) {
    const int w = panel.width;
    const int h = panel.height;
    // Starting from a copy keeps every group's size; only lefts and tops change below.
    OptionsPage out = current;
    out.optionList.left = w / 17;
    out.optionList.top = h / 9;
    out.bestMenu.left = w - out.optionList.left - out.bestMenu.width;
    out.bestMenu.top = out.optionList.top;
    out.lengthMenuItem.left = (w - out.lengthMenuItem.width) / 2 - 10;
    out.lengthMenuItem.top = out.optionList.top;
    out.picture.left = out.optionList.left;
    out.picture.top = h / 6 + out.optionList.width;
    out.mouseButton.top = out.picture.top;
    out.picturePosition.top = out.picture.top;
    // The wide case needs 10 free pixels between the picture group and the centred group; then the
    // lower row lines up with the columns above it.
    if (out.picture.right() + 10 <= out.lengthMenuItem.left) {
        out.mouseButton.left = out.bestMenu.left;
        out.picturePosition.left = out.lengthMenuItem.left;
    } else {
        out.mouseButton.left = w - out.optionList.left - out.mouseButton.width;
        // Centres the group between the picture and the mouse button group's previous left, hence
        // `current` and not `out`, which was just overwritten. With the picture ending at 300, an
        // old left of 500 and a width of 120, the result is 300 + 100 - 60 = 340.
        out.picturePosition.left = out.picture.right() +
                                   (current.mouseButton.left - out.picture.right()) / 2 -
                                   out.picturePosition.width / 2;
    }
    return out;
}

Rect statusBar(Rect bar, Size client) {
    bar.top = client.height - bar.height;
    bar.width = client.width + 1;
    return bar;
}

Size minimumWindowSize(int captionHeight) {
    // C++ `%` keeps the sign of the left operand, so 256 is added before the second `%`: a caption
    // of 23 adds 23, 300 adds 44 and -1 adds 255.
    return {kMinWindowWidth, kMinWindowHeight + (captionHeight % 256 + 256) % 256};
}

Size constrainWindowSize(Size requested, int captionHeight) {
    const Size minimum = minimumWindowSize(captionHeight);
    // Width and height are raised independently: 600 x 500 with a caption of 23 becomes 650 x 500.
    return {std::max(requested.width, minimum.width), std::max(requested.height, minimum.height)};
}

} // namespace varnimo::settings::window_layout
