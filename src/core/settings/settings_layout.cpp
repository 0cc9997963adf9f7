/*
 * Holds the fixed button tables of the settings window and works out where its controls go when
 * the window changes size. The layout functions take sizes and rectangles by value and return new
 * ones, so they touch no window and keep nothing between calls; the caller has to apply the
 * result. Values a function does not set, such as most widths and heights, come back as they were
 * passed in.
 */
#include "core/settings/settings_layout.h"

#include <algorithm>

namespace varnimo::settings::window_layout {

// Positions go in steps of 56 from 10, so the ninth button is at 10 + 8 * 56 = 458. The last one
// is placed from the right edge of the design width instead. The count is part of the return type,
// so a new button needs it raised here and in the declaration.
const std::array<ButtonSpec, 10>& toolbarButtons() {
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

// The steps between these positions are uneven (51, 52, 50), so they can't be replaced by a
// formula without moving buttons.
const std::array<ButtonSpec, 4>& itemButtonList() {
    static const std::array<ButtonSpec, 4> kButtons{{
        {"RxSpeedButton1", 5, "Add", Command::ItemAdd},
        {"RxSpeedButton2", 56, "Delete", Command::ItemDelete},
        {"RxSpeedButton3", 108, "Move up", Command::MoveUp},
        {"RxSpeedButton4", 158, "Move down", Command::MoveDown},
    }};
    return kButtons;
}

const std::array<ButtonSpec, 3>& jumpButtons() {
    static const std::array<ButtonSpec, 3> kButtons{{
        {"SpeedButton1", 0, "", Command::JumpFirst},
        {"SpeedButton3", 0, "", Command::JumpMiddle},
        {"SpeedButton2", 0, "", Command::JumpLast},
    }};
    return kButtons;
}

// Keeps the 10 pixel right margin the toolbar table gives this button at the design width.
platform::Rect setTabButton(platform::Rect button, int clientWidth) {
    button.x = clientWidth - button.width - 10;
    return button;
}

SectionsViewLayout layoutSectionsView(platform::Size client, platform::Rect pageControl,
                                      platform::Rect itemButtons, int statusBarHeight,
                                      platform::Size noSectionsLabel) {
    SectionsViewLayout out;
    out.pageControl = pageControl;
    // Leaves the left margin free on the right too, plus room for the item buttons: 600 wide,
    // margin 8 and buttons 40 give 600 - 16 - 40 = 544.
    out.pageControl.width = client.width - 2 * pageControl.x - itemButtons.width;
    out.pageControl.height = client.height - statusBarHeight - 10 - pageControl.y;
    out.itemButtons = itemButtons;
    // Needs the new page control width, so it must come after it.
    out.itemButtons.x = out.pageControl.right() + 1;
    // Centred in the page control's own coordinates: its x and y are not added.
    out.noSectionsLabel = {(out.pageControl.width - noSectionsLabel.width) / 2,
                           (out.pageControl.height - noSectionsLabel.height) / 2,
                           noSectionsLabel.width, noSectionsLabel.height};
    int left = out.itemButtons.x + 2;
    for (platform::Rect& button : out.jumpButtons) {
        button = {left, out.pageControl.y + 2, kJumpButtonWidth, kJumpButtonHeight};
        left += kJumpButtonWidth;
    }
    return out;
}

OptionsViewLayout layoutOptionsView(platform::Size client, platform::Rect main,
                                    int pictureGroupClientWidth, int pictureFieldLeft) {
    OptionsViewLayout out;
    out.main = main;
    out.main.width = client.width - 60;
    out.main.height = client.height - main.y - 40;
    out.pictureFieldWidth = pictureGroupClientWidth - pictureFieldLeft - 10;
    return out;
}

OptionsPage layoutOptionsPage(platform::Size panel, const OptionsPage& current) {
    const int w = panel.width;
    const int h = panel.height;
    OptionsPage out = current;
    out.optionList.x = w / 17;
    // The left margin grows with the panel: 680 wide gives 40. The right column uses the same
    // margin.
    out.optionList.y = h / 9;
    out.bestMenu.x = w - out.optionList.x - out.bestMenu.width;
    out.bestMenu.y = out.optionList.y;
    out.lengthMenuItem.x = (w - out.lengthMenuItem.width) / 2 - 10;
    out.lengthMenuItem.y = out.optionList.y;
    out.picture.x = out.optionList.x;
    out.picture.y = h / 6 + out.optionList.width;
    out.mouseButton.y = out.picture.y;
    out.picturePosition.y = out.picture.y;
    // With 10 pixels free after the picture group, the lower row lines up with the columns above;
    // otherwise the mouse button group goes to the right margin.
    if (out.picture.right() + 10 <= out.lengthMenuItem.x) {
        out.mouseButton.x = out.bestMenu.x;
        out.picturePosition.x = out.lengthMenuItem.x;
    } else {
        out.mouseButton.x = w - out.optionList.x - out.mouseButton.width;
        out.picturePosition.x = out.picture.right() +
                                (current.mouseButton.x - out.picture.right()) / 2 -
                                out.picturePosition.width / 2;
    }
    return out;
}

platform::Rect statusBar(platform::Rect bar, platform::Size client) {
    bar.y = client.height - bar.height;
    bar.width = client.width + 1;
    return bar;
}

platform::Size minimumWindowSize(int captionHeight) {
    // The remainder is brought into 0 to 255 even for a negative height, as % keeps the sign: 300
    // adds 44, -1 adds 255.
    return {kMinWindowWidth, kMinWindowHeight + (captionHeight % 256 + 256) % 256};
}

platform::Size constrainWindowSize(platform::Size requested, int captionHeight) {
    const platform::Size minimum = minimumWindowSize(captionHeight);
    // Width and height are raised separately, and there is no upper limit.
    return {std::max(requested.width, minimum.width), std::max(requested.height, minimum.height)};
}

} // namespace varnimo::settings::window_layout
