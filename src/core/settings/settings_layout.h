#pragma once

#include "core/layout/dialog_layout.h"
#include "core/settings/main_menu.h"

#include <array>

// Placement of the settings window's controls. All rectangles are in the coordinates of the
// control's parent; the window's resize handler applies them in the order of the functions
// below, each time the window is resized.
namespace varnimo::settings::window_layout {

inline constexpr int kDesignWidth = 720; // client area
inline constexpr int kDesignHeight = 405;
inline constexpr int kButtonWidth = 49;
inline constexpr int kButtonHeight = 47;
inline constexpr int kToolbarTop = 5;
inline constexpr int kItemButtonsWidth = 59;
inline constexpr int kItemButtonsHeight = 209;
inline constexpr int kItemButtonLeft = 5;
inline constexpr int kJumpButtonWidth = 15;
inline constexpr int kJumpButtonHeight = 17;
inline constexpr int kMinWindowWidth = 650;
inline constexpr int kMinWindowHeight = 430;  // plus the caption height
inline constexpr int kStatusPanelWidth = 140; // the first two status panels

// A picture button: its object name, its left (toolbar) or top (the item buttons panel), hint and
// command.
struct ButtonSpec {
    const char* name;
    int position;
    const char* hint;
    Command command;
};

// The toolbar, left to right; `sbSetTab` last, its left given for the design width (the
// resize rule keeps it at the right edge).
const std::array<ButtonSpec, 10>& toolbarButtons();
// the item buttons panel's item buttons, top to bottom, all at left kItemButtonLeft.
const std::array<ButtonSpec, 4>& itemButtonList();
// The jump buttons in their row order (first, middle, last); they have no hints.
const std::array<ButtonSpec, 3>& jumpButtons();

// `sbSetTab` keeps its size and top and stays 10 from the right edge.
platform::Rect setTabButton(platform::Rect button, int clientWidth);

// The sections view: PC and the item buttons panel fill the width, the jump buttons follow the item
// buttons panel.
struct SectionsViewLayout {
    platform::Rect pageControl; // PC
    platform::Rect itemButtons;
    platform::Rect noSectionsLabel;            // in PC's coordinates
    std::array<platform::Rect, 3> jumpButtons; // row order, as JumpButtons()
};
SectionsViewLayout layoutSectionsView(platform::Size client, platform::Rect pageControl,
                                      platform::Rect itemButtons, int statusBarHeight,
                                      platform::Size noSectionsLabel);

// The options view.
struct OptionsViewLayout {
    platform::Rect main;
    int pictureFieldWidth = 0;
};
// pictureGroupClientWidth: the client width of the " Picture " group; pictureFieldLeft: the
// picture file field's left inside that group.
OptionsViewLayout layoutOptionsView(platform::Size client, platform::Rect main,
                                    int pictureGroupClientWidth, int pictureFieldLeft);

// The options page inside its framed panel `ITable1`. Every group keeps its size; the
// " Mouse button " group's left before the rearrangement takes part in one case.
struct OptionsPage {
    platform::Rect optionList;      // mainS
    platform::Rect bestMenu;        // " Best menu "
    platform::Rect lengthMenuItem;  // " Length menu  item "
    platform::Rect picture;         // " Picture "
    platform::Rect mouseButton;     // " Mouse button "
    platform::Rect picturePosition; // " Picture position  "
    bool operator==(const OptionsPage&) const = default;
};
OptionsPage layoutOptionsPage(platform::Size panel, const OptionsPage& current);

// The status bar across the bottom, one pixel wider than the client area.
platform::Rect statusBar(platform::Rect bar, platform::Size client);

// platform::Size limits of the whole window (caption included); the caption height counts modulo
// 256.
platform::Size minimumWindowSize(int captionHeight);
platform::Size constrainWindowSize(platform::Size requested, int captionHeight);

} // namespace varnimo::settings::window_layout
