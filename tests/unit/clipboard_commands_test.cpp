// Copy, Cut, Paste and Select all: when they may be chosen, and the "Copy and add" caption.

#include "core/platform/hot_keys.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;
namespace keys = platform::keys;

namespace {

void optionsView(Fixture& f) {
    toolsWithItem(f);
    f.controller->windowCommands().switchView();
}

void optionsViewPictureFocus(Fixture& f) {
    optionsView(f);
    f.view.pictureFocus = true;
}

} // namespace

class EditMenuClipboardRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(EditMenuClipboardRules, EntryFollowsItsRule) {
    expectRule(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditMenuClipboardRules,
    ::testing::Values(
        RuleCase{"CopyWithoutSection", noSetup, TopMenu::Edit, Command::Copy, false},
        RuleCase{"PasteWithSection", emptySection, TopMenu::Edit, Command::Paste, true},
        RuleCase{"SelectAllInOptionsView", optionsView, TopMenu::Edit, Command::SelectAll, false},
        RuleCase{"CutInOptionsViewPictureFocus", optionsViewPictureFocus, TopMenu::Edit,
                 Command::Cut, true}),
    ruleName);

TEST(SettingsFrameMenus, CopyReadsCopyAndAddWhileCtrlIsHeldOverAListNotBeingEdited) {
    struct Case {
        bool ctrl, section, editing;
        const char* caption;
    };
    const Case cases[] = {
        {true, true, false, "Copy and add"},
        {false, true, false, "Copy"},
        {true, true, true, "Copy"},
        {true, false, false, "Copy"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.start();
        if (c.section)
            toolsWithItem(f);
        f.view.editing = c.editing;
        if (c.ctrl)
            f.fake.desktop.keysDown.insert(keys::kVkControl);
        f.controller->refreshMenu(TopMenu::Edit);
        const auto& state = f.controller->entryState(Command::Copy);
        EXPECT_EQ(state.caption.empty() ? std::string("Copy") : state.caption, c.caption)
            << c.ctrl << c.section << c.editing;
    }
    // Letting go of Ctrl brings the plain caption back at the next opening.
    Fixture f;
    f.start();
    toolsWithItem(f);
    f.fake.desktop.keysDown.insert(keys::kVkControl);
    f.controller->refreshMenu(TopMenu::Edit);
    f.fake.desktop.keysDown.clear();
    f.controller->refreshMenu(TopMenu::Edit);
    EXPECT_EQ(f.controller->entryState(Command::Copy).caption, "");
}
