/*
 * Exercises the settings window without a real one: menu table, shortcut and key handling, and
 * layout arithmetic. Controller tests build a Fixture, call start(), usually add a "Tools" section
 * with toolsWithItem, then send a chord to shortcutKey or keyPreview, or a command to runCommand.
 * They check the returned flag and what the fixture recorded: the document, files, popups, dialogs
 * and view calls. Table tests walk mainMenuEntries() and windowKeys() directly, and layout tests
 * pass literal rectangles to window_layout functions, needing no fixture. Loops over cases build a
 * new Fixture for each one, so no state leaks between them.
 */
#include "core/launcher/executed_actions.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/new_links.h"
#include "core/settings/main_menu.h"
#include "core/settings/settings_layout.h"
#include "core/storage/options.h"
#include "settings_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {
namespace settings_frame_test {

using namespace varnimo;
using settings::Command;
using settings::TopMenu;
using settings::ViewMode;
using namespace varnimo::testing;
namespace window_layout = settings::window_layout;
namespace fs = std::filesystem;

namespace {

constexpr platform::Modifiers kCtrl = platform::Modifiers::Control;
constexpr platform::Modifiers kAlt = platform::Modifiers::Alt;
constexpr platform::Modifiers kShift = platform::Modifiers::Shift;

// Lists one menu's captions in table order and tags invisible entries with " (hidden)", so a
// single vector comparison covers caption text, order and visibility together.
std::vector<std::string> captionsOf(TopMenu menu) {
    std::vector<std::string> out;
    for (const auto& e : settings::mainMenuEntries())
        if (e.menu == menu)
            out.push_back(std::string(e.caption) + (e.visible ? "" : " (hidden)"));
    return out;
}

} // namespace

// --- The menu table ---

TEST(SettingsMenuTable, MenusKeepTheirEntriesInOrderWithTheirExactCaptions) {
    using V = std::vector<std::string>;
    // Captions are compared byte for byte: the double space in "Save  all setting" and the
    // trailing space in "Save  datafile as... " are part of them.
    EXPECT_EQ(captionsOf(TopMenu::File),
              (V{"Save  all setting", "Save  setting (hidden)", "-", "New", "List",
                 "Open  datafile", "Import bookmarks...", "Export bookmarks...",
                 "Save  datafile as... ", "", "-", "Exit"}));
    // A hidden separator is still an entry of the table, so it keeps its place in the expected
    // list.
    EXPECT_EQ(captionsOf(TopMenu::Sections),
              (V{"Section navigator", "- (hidden)", "Add...", "Delete...", "Change a  type",
                 "Rename...", "Include/Exclude", "-", "Statistic", "Log file (Log_st.txt)"}));
    // The first caption carries its key as plain text; the entry itself has no shortcut, as the
    // next test checks.
    EXPECT_EQ(captionsOf(TopMenu::Menu),
              (V{"New links         Ctrl+N", "Delete executeded actions", "Delete best menu"}));
    EXPECT_EQ(captionsOf(TopMenu::Parameter), (V{"Search system ", "-", "Operating system"}));
    EXPECT_STREQ(settings::topMenuCaption(TopMenu::AddLink), "Add link... ");
    // Top-level menus come in their left-to-right order.
    TopMenu last = TopMenu::File;
    // Each entry's menu number may equal or exceed the previous one but not fall below it. This
    // also keeps the entries of one menu together: a File entry after a Sections entry would fail.
    for (const auto& e : settings::mainMenuEntries()) {
        EXPECT_GE(static_cast<int>(e.menu), static_cast<int>(last)) << e.caption;
        last = e.menu;
    }
}

// Checks the table in both directions: each listed command must have its caption and shortcut, and
// the closing count makes sure that no entry has a shortcut missing from the list.
TEST(SettingsMenuTable, ShortcutsSitOnTheirEntriesAndNoKeyIsTakenTwice) {
    struct Case {
        Command command;
        const char* caption;
        const char* shortcut;
    };
    // A new menu shortcut needs a row here, or the count at the end fails. Rows are looked up by
    // command because captions repeat: "Add..." belongs to both AddSection and AddItem.
    const Case cases[] = {
        {Command::SaveAll, "Save  all setting", "F2"},
        {Command::SaveHidden, "Save  setting", "Ctrl+F2"},
        {Command::FindText, "Find text items", "Ctrl+F"},
        {Command::SearchAgain, "Search again", "F3"},
        {Command::SwitchView, "Main / sections setting", "F12"},
        {Command::SectionNavigator, "Section navigator", "F4"},
        {Command::AddSection, "Add...", "Ins"},
        {Command::IncludeExclude, "Include/Exclude", "Ctrl+Alt+S"},
        {Command::RunItem, "Run", "Ctrl+R"},
        {Command::AddItem, "Add...", "Ctrl+Alt+I"},
        {Command::ChangeLink, "Change link", "F7"},
        {Command::Mark, "Mark", "Ctrl+M"},
        {Command::Help, "Help", "F1"},
        {Command::Undo, "Undo", "Ctrl+Z"},
        {Command::Redo, "Redo", "Shift+Ctrl+Z"},
        {Command::NewLinks, "New links         Ctrl+N", ""}, // the window's keys run it
        {Command::AddDivider, "Add divider", ""},
    };
    const auto& entries = settings::mainMenuEntries();
    for (const Case& c : cases) {
        auto index = settings::menuEntryIndex(c.command);
        // Must be an ASSERT: the lines below dereference the index, which is empty when no entry
        // has the command.
        ASSERT_TRUE(index) << c.caption;
        EXPECT_STREQ(entries[*index].caption, c.caption);
        EXPECT_EQ(settings::shortcutText(entries[*index].shortcut), c.shortcut) << c.caption;
    }
    // Key and modifiers form the identity together, so F2 and Ctrl+F2 can coexist. insert()
    // reports false in its second member when the pair is already there.
    std::set<std::pair<platform::Key, platform::Modifiers>> seen;
    for (const auto& e : entries) {
        if (e.shortcut.key != platform::Key::None) {
            EXPECT_TRUE(seen.insert({e.shortcut.key, e.shortcut.mods}).second)
                << e.caption << " shares its shortcut";
        }
    }
    // Two rows, NewLinks and AddDivider, have no shortcut. With 17 rows, exactly 15 distinct
    // chords must have been seen in the menu table.
    EXPECT_EQ(seen.size(), std::size(cases) - 2);
}

// --- Menu shortcuts ---

TEST(SettingsFrameShortcuts, F2AndHiddenCtrlF2RunTheFullSave) {
    // Plain F2 belongs to the visible entry and Ctrl+F2 to the hidden one; both must give the same
    // result. The fixture is rebuilt for each, so the second pass cannot succeed on a file saved
    // by the first.
    for (platform::Modifiers modifiers : {platform::Modifiers::None, kCtrl}) {
        Fixture f;
        f.start();
        toolsWithItem(f);
        EXPECT_TRUE(f.controller->shortcutKey({platform::Key::F2, modifiers}));
        const std::string path = f.controller->document().path();
        // The item added by toolsWithItem must have reached the file on disk, not just the
        // document in memory.
        EXPECT_NE(f.readFile(path).find("<a href=\"/bin/ed\">Ed</a>"), std::string::npos)
            << static_cast<int>(modifiers);
        EXPECT_EQ(f.controller->messagePanel(), "OK");
        // Comparing the whole vector shows that the saved path is listed, that it appears once and
        // that nothing else is there.
        EXPECT_EQ(f.controller->document().recentMenuEntries(), std::vector<std::string>{path});
        EXPECT_TRUE(f.launcher.launchMenu().go().enabled); // the launch menu was rebuilt
    }
}

// Sends near misses of real shortcuts. Each must be refused, which leaves the key to others, and
// must have no side effect on the datafile or the view.
TEST(SettingsFrameShortcuts, ModifiersMustMatchExactly) {
    Fixture f;
    f.start();
    toolsWithItem(f);
    // Taken after the section is added but before any key is sent; an unchanged file at the end
    // shows that none of the F2 variants saved.
    const std::string before = f.readFile(f.controller->document().path());
    EXPECT_FALSE(f.controller->shortcutKey({platform::Key::F2, kShift}));
    EXPECT_FALSE(f.controller->shortcutKey({platform::Key::F2, kCtrl | kAlt}));
    EXPECT_FALSE(f.controller->shortcutKey({platform::Key::F12, kCtrl}));
    // Include/Exclude needs Ctrl+Alt+S, so Ctrl+S lacks a modifier; the F2 and F12 cases above
    // have a wrong or additional one.
    EXPECT_FALSE(f.controller->shortcutKey({platform::characterKey('S'), kCtrl}));
    EXPECT_FALSE(f.controller->shortcutKey({platform::Key::F5}));
    EXPECT_EQ(f.readFile(f.controller->document().path()), before);
    // F12 alone switches the view, so still being in the sections view shows that Ctrl+F12 was not
    // taken for it.
    EXPECT_EQ(f.controller->viewMode(), ViewMode::Sections);
}

// The returned true means that the chord was consumed, not that a command ran. A disabled entry
// still claims its key, so the key does not go on to the focused control.
TEST(SettingsFrameShortcuts, AKeyOfADisabledMenuOrEntryIsUsedUpWithoutRunning) {
    Fixture f;
    f.start();
    // No section: "Section navigator" is disabled.
    EXPECT_TRUE(f.controller->shortcutKey({platform::Key::F4}));
    EXPECT_TRUE(f.view.popups.empty());

    toolsWithItem(f);
    // Switches from the sections view to the options view. The section exists by now, so the menus
    // below are disabled by the view and not by an empty document.
    f.controller->windowCommands().switchView();
    // A copy, not a reference: it has to keep the old state so that an include, an added section
    // or any other change shows up in the comparison.
    const std::vector<model::Section> before = f.controller->document().sections().sections;
    // The options view disables "Sections" and "Items": their keys do nothing.
    EXPECT_TRUE(f.controller->shortcutKey({platform::characterKey('S'), kCtrl | kAlt}));
    EXPECT_TRUE(f.controller->shortcutKey({platform::Key::Insert}));
    EXPECT_TRUE(f.controller->shortcutKey({platform::characterKey('R'), kCtrl}));
    EXPECT_EQ(f.controller->document().sections().sections, before);
    // Refusal is silent: no beep is sounded, and the view is not called.
    EXPECT_TRUE(f.fake.beeper.beeps.empty());
    EXPECT_TRUE(f.view.calls.empty());
}

// The command toggles: the first press excludes the section, which starts out included, and the
// second brings it back.
TEST(SettingsFrameShortcuts, CtrlAltSIncludesOrExcludesTheCurrentSection) {
    Fixture f;
    f.start();
    toolsWithItem(f);
    EXPECT_TRUE(f.controller->shortcutKey({platform::characterKey('S'), kCtrl | kAlt}));
    EXPECT_FALSE(f.controller->document().sections().sections[0].included);
    EXPECT_TRUE(f.controller->shortcutKey({platform::characterKey('S'), kCtrl | kAlt}));
    EXPECT_TRUE(f.controller->document().sections().sections[0].included);
}

// Covers the whole chain from the button through its popup and the confirmation to the document,
// then checks that the remaining section and the Sections menu are still usable.
TEST(SettingsFrameCommands, DeleteAllButtonsFirstEntryDeletesTheCurrentSection) {
    Fixture f;
    f.start();
    toolsWithItem(f);
    // Added second, this becomes the current section, so it is the one deleted while "Tools"
    // stays.
    addSection(f, "Music", model::SectionType::Files, {});
    f.view.popupAnswers.push_back(0); // "Delete section"
    // Both the popup answer and the dialog answer must be queued before runCommand, which consumes
    // them while it runs.
    fakes::ScriptedDialogs::Answer yes;
    yes.button = platform::answers::kYes;
    f.fake.dialogs.answers.push_back(yes);
    f.controller->runCommand(Command::DeleteAllButton);

    ASSERT_EQ(f.controller->document().sections().sections.size(), 1u);
    EXPECT_EQ(f.controller->document().sections().sections[0].name, "Tools");
    EXPECT_TRUE(f.controller->document().sections().sections[0].included);
    EXPECT_TRUE(f.controller->menuEnabled(TopMenu::Sections));
}

// --- The window's own keys ---

TEST(SettingsFrameKeys, EscRaisesTheStopFlagAndStillReachesTheControl) {
    // keyPreview answers false although it acted: the flag goes up, yet the key is passed on. A
    // second Esc leaves the flag raised, and lowerStopFlag() takes it down.
    Fixture f;
    f.start();
    EXPECT_FALSE(f.controller->stopFlag());
    EXPECT_FALSE(f.controller->keyPreview({platform::Key::Escape}));
    EXPECT_TRUE(f.controller->stopFlag());
    EXPECT_FALSE(f.controller->keyPreview({platform::Key::Escape}));
    EXPECT_TRUE(f.controller->stopFlag());
    f.controller->lowerStopFlag();
    EXPECT_FALSE(f.controller->stopFlag());
}

// The chord is handled by keyPreview and not by the menu shortcuts, since the menu entry has only
// the key's text in its caption.
TEST(SettingsFrameKeys, CtrlNOpensTheNewLinksDialog) {
    Fixture f;
    f.start();
    newLink(f);
    EXPECT_TRUE(f.controller->keyPreview({platform::characterKey('N'), kCtrl}));
    ASSERT_EQ(f.view.newLinksShown.size(), 1u);
    EXPECT_EQ(f.view.newLinksShown[0][0].line, "/bin/ed");
    // Without Ctrl the letter must go to the focused control as typing; the count below confirms
    // that no second dialog was opened.
    EXPECT_FALSE(f.controller->keyPreview({platform::characterKey('N')}));
    EXPECT_EQ(f.view.newLinksShown.size(), 1u);
}

TEST(SettingsFrameKeys, DividerAndDeleteKeysOnlyActOnAnItemListNotBeingEdited) {
    // section, optionsView and editing describe the state set up before the key is sent; handled
    // is the expected return value of keyPreview.
    struct Case {
        const char* name;
        platform::Key key;
        platform::Modifiers modifiers;
        bool section, optionsView, editing;
        bool handled;
    };
    // Unhandled rows change the modifier, the section, the view or the editing flag of a handled
    // one. Ctrl is required for the divider keys, while Delete is refused as soon as Shift, Ctrl
    // or Alt is held.
    const Case cases[] = {
        {"ctrl minus", platform::Key::Minus, kCtrl, true, false, false, true},
        {"ctrl pad minus", platform::Key::KeypadMinus, kCtrl, true, false, false, true},
        {"plain minus", platform::Key::Minus, platform::Modifiers::None, true, false, false, false},
        {"ctrl minus, no section", platform::Key::Minus, kCtrl, false, false, false, false},
        {"ctrl minus, options view", platform::Key::KeypadMinus, kCtrl, true, true, false, false},
        {"ctrl minus, editing", platform::Key::Minus, kCtrl, true, false, true, false},
        {"delete", platform::Key::Delete, platform::Modifiers::None, true, false, false, true},
        {"shift delete", platform::Key::Delete, kShift, true, false, false, false},
        {"ctrl delete", platform::Key::Delete, kCtrl, true, false, false, false},
        {"alt delete", platform::Key::Delete, kAlt, true, false, false, false},
        {"delete, no section", platform::Key::Delete, platform::Modifiers::None, false, false,
         false, false},
        {"delete, editing", platform::Key::Delete, platform::Modifiers::None, true, false, true,
         false},
        {"delete, options view", platform::Key::Delete, platform::Modifiers::None, true, true,
         false, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.start();
        if (c.section)
            toolsWithItem(f);
        if (c.optionsView)
            f.controller->windowCommands().switchView();
        // Only a flag on the fake view; it must be set before keyPreview, which decides from the
        // state at that moment.
        f.view.editing = c.editing;
        EXPECT_EQ(f.controller->keyPreview({c.key, c.modifiers}), c.handled) << c.name;
    }
}

// Protects the window's key table against unreachable keys: two keys that answer to one chord, a
// menu shortcut that takes the chord first, or an entry for Esc.
TEST(SettingsWindowKeyTable, NoChordIsTakenTwiceNorHiddenBehindAMenuShortcut) {
    const auto& keys = settings::windowKeys();
    ASSERT_FALSE(keys.empty());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const platform::KeyChord chord = keys[i].chord;
        // Runs over all ordered pairs instead of half of them because matching is not symmetric. A
        // key that ignores Shift can match another key's Shift chord, while that other key does
        // not match the plain chord.
        for (std::size_t j = 0; j < keys.size(); ++j) {
            if (j != i) {
                EXPECT_FALSE(keys[j].matches(chord))
                    << "keys " << i << " and " << j << " share a chord";
            }
        }
        // The menu shortcuts are asked first: a window key with one of their chords never runs.
        for (const settings::MenuEntry& e : settings::mainMenuEntries()) {
            // Menu entries without a shortcut have the key None and are skipped, as there is no
            // chord to compare.
            if (e.shortcut.key != platform::Key::None) {
                EXPECT_FALSE(keys[i].matches(e.shortcut)) << e.caption << " takes key " << i;
            }
        }
        EXPECT_NE(chord.key, platform::Key::Escape) << "Esc must reach the focused control";
    }
}

// Every key of the table reaches its command where its place allows, and is left to the
// focused control elsewhere; a modifier it ignores changes nothing.
TEST(SettingsWindowKeyTable, EachKeyReachesItsCommandOnlyInItsPlace) {
    using settings::KeyPlace;
    // Expectations are derived from each key's own place and ignoredModifiers, so a key added to
    // the table is covered without a new case here.
    const auto& keys = settings::windowKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const settings::WindowKey& key = keys[i];
        SCOPED_TRACE(::testing::Message()
                     << "key " << i << ": " << settings::shortcutText(key.chord));
        {
            Fixture f;
            f.start();
            // A chord is of use only if its command is both registered and built. The surrounding
            // block ends this fixture before the place checks start.
            EXPECT_TRUE(f.controller->commands().registered(key.command));
            EXPECT_TRUE(f.controller->commands().built(key.command));
        }
        struct Where {
            const char* name;
            bool section, listFocus, editing, optionsView;
            bool taken;
        };
        // These two flags turn the place into expected results. For FocusedItemList both are
        // false, so only the first row is taken; for Anywhere both are true, so every row is; for
        // another place only the unfocused item list is added.
        const bool anywhere = key.place == KeyPlace::Anywhere;
        const bool unfocused = key.place != KeyPlace::FocusedItemList;
        // The first row meets every condition; the others each take one away: focus, not editing,
        // the section, or the sections view.
        const Where places[] = {
            {"focused item list", true, true, false, false, true},
            {"item list without the focus", true, false, false, false, unfocused},
            {"name being edited", true, true, true, false, anywhere},
            {"no section", false, true, false, false, anywhere},
            {"options view", true, true, false, true, anywhere},
        };
        for (const Where& w : places) {
            Fixture f;
            f.start();
            newLink(f);
            if (w.section)
                toolsWithItem(f);
            if (w.optionsView)
                f.controller->windowCommands().switchView();
            f.view.listFocus = w.listFocus;
            f.view.editing = w.editing;
            EXPECT_EQ(f.controller->keyPreview(key.chord), w.taken) << w.name;
        }
        // An ignored modifier held as well; a modifier the key does not ignore.
        const platform::Modifiers held[] = {platform::Modifiers::Shift, platform::Modifiers::Alt,
                                            platform::Modifiers::Super};
        // Control is not among the modifiers tried. One that the chord already contains is
        // skipped, because adding it would give the same chord and the key would rightly be taken.
        for (platform::Modifiers extra : held) {
            if ((key.chord.mods & extra) != platform::Modifiers::None)
                continue;
            Fixture f;
            f.start();
            newLink(f);
            toolsWithItem(f);
            f.view.listFocus = true;
            const platform::KeyChord withExtra{key.chord.key, key.chord.mods | extra};
            // The extra modifier leaves the key working only if it is listed in ignoredModifiers;
            // otherwise the chord counts as a different one and goes to the focused control.
            EXPECT_EQ(f.controller->keyPreview(withExtra),
                      (key.ignoredModifiers & extra) != platform::Modifiers::None)
                << "with modifier " << static_cast<int>(extra);
        }
    }
}

// --- Layout ---

TEST(SettingsLayout, TheWindowKeepsItsMinimumSizeWithTheCaption) {
    // The minimum height is 430 plus the caption height: 430 + 22 = 452. Only the low byte of the
    // caption height counts, so 256 + 20 is treated as 20 and gives 450.
    EXPECT_EQ(window_layout::minimumWindowSize(22), (platform::Size{650, 452}));
    EXPECT_EQ(window_layout::minimumWindowSize(256 + 20), (platform::Size{650, 450}));
    // Width and height are raised independently: here both are too small, below only the width is,
    // and in the last case the size passes through unchanged.
    EXPECT_EQ(window_layout::constrainWindowSize({600, 451}, 22), (platform::Size{650, 452}));
    EXPECT_EQ(window_layout::constrainWindowSize({649, 900}, 22), (platform::Size{650, 900}));
    EXPECT_EQ(window_layout::constrainWindowSize({800, 600}, 22), (platform::Size{800, 600}));
}

TEST(SettingsLayout, StatusBarSpansTheClientWidthPlusOneAtTheBottom) {
    // The bar keeps its left edge and height; its top is client height minus bar height, 600 - 19
    // = 581, and its width is client width plus one.
    const platform::Rect bar{0, 386, 721, 19};
    EXPECT_EQ(window_layout::statusBar(bar, {720, 405}), (platform::Rect{0, 386, 721, 19}));
    EXPECT_EQ(window_layout::statusBar(bar, {1000, 600}), (platform::Rect{0, 581, 1001, 19}));
    // The old top 0 and width 5 have no influence: 408 - 20 = 388 and 650 + 1 = 651. The left edge
    // of -1 is kept.
    EXPECT_EQ(window_layout::statusBar({-1, 0, 5, 20}, {650, 408}),
              (platform::Rect{-1, 388, 651, 20}));
}

TEST(SettingsLayout, SetTabButtonStaysTenFromTheRightEdge) {
    // 661 + 49 = 710, ten short of the design width 720. At width 900 the left edge becomes 900 -
    // 10 - 49 = 841. The toolbar table must hold the same design position as its last entry.
    const platform::Rect design{661, 5, 49, 47};
    EXPECT_EQ(window_layout::toolbarButtons().back().position, design.x);
    EXPECT_EQ(window_layout::setTabButton(design, 720), design);
    EXPECT_EQ(window_layout::setTabButton(design, 900), (platform::Rect{841, 5, 49, 47}));
}

TEST(SettingsLayout, SectionsViewFillsTheWidthAndPlacesTheItemButtonsAndTheJumpButtons) {
    // Of the page control only the position counts; its 10 by 10 size is replaced. The other
    // arguments are the item buttons' rectangle, the status bar height 19 and the label's size.
    const auto out = window_layout::layoutSectionsView({900, 500}, {5, 60, 10, 10},
                                                       {0, 60, 59, 209}, 19, {300, 20});
    EXPECT_EQ(out.pageControl, (platform::Rect{5, 60, 900 - 10 - 59, 500 - 19 - 10 - 60}));
    // Starts one pixel past the right edge of the page control, which is 831 wide here; its top
    // and size are kept.
    EXPECT_EQ(out.itemButtons, (platform::Rect{5 + 831 + 1, 60, 59, 209}));
    // Centred within the page control's 831 by 411 area and relative to it, with integer division:
    // (831 - 300) / 2 gives 265.
    EXPECT_EQ(out.noSectionsLabel, (platform::Rect{(831 - 300) / 2, (411 - 20) / 2, 300, 20}));
    // The row starts two pixels in from the item buttons' corner, 837 + 2 and 60 + 2, and advances
    // by the button width of 15 without gaps.
    EXPECT_EQ(out.jumpButtons[0], (platform::Rect{839, 62, 15, 17}));
    EXPECT_EQ(out.jumpButtons[1], (platform::Rect{854, 62, 15, 17}));
    EXPECT_EQ(out.jumpButtons[2], (platform::Rect{869, 62, 15, 17}));
    EXPECT_EQ(window_layout::jumpButtons()[1].command, Command::JumpMiddle);
}

TEST(SettingsLayout, OptionsViewFollowsTheClientArea) {
    // The main area keeps its position 8, 60, while its 1 by 1 size is replaced by one derived
    // from the client area.
    const auto out = window_layout::layoutOptionsView({900, 500}, {8, 60, 1, 1}, 300, 8);
    EXPECT_EQ(out.main, (platform::Rect{8, 60, 840, 400}));
    EXPECT_EQ(out.pictureFieldWidth, 282);
}

// Builds a page whose groups mostly sit at 1, 1, so a position the layout fails to set shows up at
// once. The sizes must survive the layout. The picture's width is the parameter because it decides
// which of the two arrangements is used.
window_layout::OptionsPage optionsPage(int pictureWidth) {
    window_layout::OptionsPage page;
    page.optionList = {1, 1, 200, 150};
    page.bestMenu = {1, 1, 150, 90};
    page.lengthMenuItem = {1, 1, 120, 90};
    page.picture = {1, 1, pictureWidth, 60};
    page.mouseButton = {415, 1, 100, 60};
    page.picturePosition = {1, 1, 80, 60};
    return page;
}

TEST(SettingsLayout, OptionsPageWithRoomBesideThePicture) {
    const auto out = window_layout::layoutOptionsPage({600, 300}, optionsPage(150));
    EXPECT_EQ(out.optionList, (platform::Rect{35, 33, 200, 150}));
    // Right-aligned: 415 + 150 = 565, which leaves 35 to the page width of 600, the same margin as
    // on the left.
    EXPECT_EQ(out.bestMenu, (platform::Rect{415, 33, 150, 90}));
    EXPECT_EQ(out.lengthMenuItem, (platform::Rect{230, 33, 120, 90}));
    EXPECT_EQ(out.picture, (platform::Rect{35, 250, 150, 60}));
    // Picture ends at 185; 195 <= 230: the two groups line up under the upper ones.
    EXPECT_EQ(out.mouseButton, (platform::Rect{415, 250, 100, 60}));
    EXPECT_EQ(out.picturePosition, (platform::Rect{230, 250, 80, 60}));
}

TEST(SettingsLayout, OptionsPageWithAWidePicture) {
    // Fifty pixels wider than in the previous test, which is enough to push the picture's end past
    // the limit and select the other arrangement.
    auto page = optionsPage(200);
    page.mouseButton.x = 300; // where it stood before this rearrangement
    const auto out = window_layout::layoutOptionsPage({600, 300}, page);
    EXPECT_EQ(out.picture, (platform::Rect{35, 250, 200, 60}));
    // Picture ends at 235; 245 > 230: "Mouse button" goes right, "Picture position" halfway
    // between the picture and the old "Mouse button" left.
    EXPECT_EQ(out.mouseButton, (platform::Rect{465, 250, 100, 60}));
    // The old left edge must be read before the mouse group moves to 465. Half the gap is (300 -
    // 235) / 2 = 32 and 40 is half the group's width, so the result is 235 + 32 - 40 = 227.
    EXPECT_EQ(out.picturePosition, (platform::Rect{235 + (300 - 235) / 2 - 40, 250, 80, 60}));
}

// Looks buttons up by index, so reordering either table breaks these checks even when each button
// still has its own command.
TEST(SettingsLayout, ButtonTablesMatchTheirCommands) {
    const auto& toolbar = window_layout::toolbarButtons();
    EXPECT_STREQ(toolbar[0].name, "sbSave");
    EXPECT_EQ(toolbar[0].command, Command::SaveAll);
    // Neighbours are 56 apart. The bound leaves out the last button, whose place depends on the
    // right edge instead of on this spacing.
    for (std::size_t i = 1; i + 1 < toolbar.size(); ++i)
        EXPECT_EQ(toolbar[i].position - toolbar[i - 1].position, 56) << toolbar[i].name;
    EXPECT_STREQ(toolbar[8].hint, "Exit");
    EXPECT_EQ(toolbar[8].command, Command::Close);
    const auto& panel = window_layout::itemButtonList();
    EXPECT_EQ(panel[2].command, Command::MoveUp);
    EXPECT_EQ(panel[3].position + window_layout::kButtonHeight,
              205); // inside the item buttons panel's 209
}

// Entries the views build themselves (no command, the recent list, the datafile menu button)
// reach the controller as no-ops; none of them may open the datafile.
TEST(SettingsFrame, CommandsTheViewsHandleDoNothingHere) {
    for (Command command : {Command::None, Command::List, Command::DatafileMenu}) {
        SCOPED_TRACE(static_cast<int>(command));
        Fixture f;
        f.start();
        // Drops whatever start() recorded, so that the checks below see only the effects of the
        // command.
        f.fake.shell.calls.clear();
        f.view.calls.clear();
        f.controller->runCommand(command);
        EXPECT_TRUE(f.fake.shell.calls.empty());
        // Other view calls are allowed; only a final "minimize" fails. The empty check must come
        // first, as back() on an empty vector is undefined.
        EXPECT_TRUE(f.view.calls.empty() || f.view.calls.back() != "minimize");
    }
}

} // namespace settings_frame_test
} // namespace
