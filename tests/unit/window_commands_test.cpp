// The window's own commands: switching views, closing, About.

#include "core/platform/dialogs.h"
#include "core/platform/hot_keys.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;
using settings::ViewMode;
namespace keys = platform::keys;

namespace {} // namespace

TEST(SettingsFrameViews, F12SwitchesViewsWithTheirMenusPanelAndJumpButtons) {
    Fixture f;
    f.start();
    toolsWithItem(f);
    // The count is taken after the setup, so pumping done by start() or toolsWithItem() can't
    // satisfy the later check; the switch itself has to pump.
    const int pumped = f.fake.pump.count;
    EXPECT_TRUE(f.controller->shortcutKey(keys::kVkF12, 0));
    EXPECT_EQ(f.controller->viewMode(), ViewMode::Options);
    EXPECT_GT(f.fake.pump.count, pumped);
    EXPECT_FALSE(f.controller->itemButtonsVisible());
    EXPECT_FALSE(f.controller->jumpButtonsVisible());
    for (TopMenu m : {TopMenu::Sections, TopMenu::Items, TopMenu::AddLink, TopMenu::Find})
        EXPECT_FALSE(f.controller->menuEnabled(m)) << settings::topMenuCaption(m);
    for (TopMenu m : {TopMenu::File, TopMenu::Edit, TopMenu::View, TopMenu::Menu,
                      TopMenu::Parameter, TopMenu::Help})
        EXPECT_TRUE(f.controller->menuEnabled(m)) << settings::topMenuCaption(m);

    // The way back uses the command instead of F12, so both routes to the switch are covered.
    f.controller->runCommand(Command::SwitchView);
    EXPECT_EQ(f.controller->viewMode(), ViewMode::Sections);
    EXPECT_TRUE(f.controller->itemButtonsVisible());
    EXPECT_TRUE(f.controller->jumpButtonsVisible());
    for (TopMenu m : {TopMenu::Sections, TopMenu::Items, TopMenu::AddLink, TopMenu::Find})
        EXPECT_TRUE(f.controller->menuEnabled(m)) << settings::topMenuCaption(m);
}

TEST(SettingsFrameCommands, CloseHidesWithQuickStartAndClosesOtherwiseWithoutSaving) {
    // The two flags act independently: quickStart alone picks the view call, fromCommand alone the
    // stop flag. With {true, true} the window is only hidden, yet the flag is raised.
    struct Case {
        bool quickStart, fromCommand;
        const char* viewCall;
    };
    for (const Case c : {Case{true, true, "hide"}, Case{false, true, "close"},
                         Case{false, false, "close"}, Case{true, false, "hide"}}) {
        Fixture f;
        // The setting has to be in the ini before start() for the controller to start with it.
        f.writeFile(f.ini(), c.quickStart ? "[setting]\r\nquick_start=1\r\n" : "");
        f.start();
        const std::string path = f.controller->document().path();
        // Read after start() but before the edit, so the comparison below catches a write by
        // either the edit or the close.
        const std::string saved = f.readFile(path);
        toolsWithItem(f);
        // Drops the calls made during setup. The whole list is compared afterwards, so an extra or
        // repeated call fails too.
        f.view.calls.clear();
        f.controller->windowCommands().closeCommand(c.fromCommand);
        EXPECT_EQ(f.view.calls, std::vector<std::string>{c.viewCall});
        EXPECT_EQ(f.controller->stopFlag(), c.fromCommand);
        // Nothing is written on the way out; with quick start the edit stays in memory.
        EXPECT_EQ(f.readFile(path), saved);
        EXPECT_EQ(f.controller->document().sections().sections.size(), 1u);
    }
}

TEST(SettingsFrameCommands, ExitAndTheCloseButtonRaiseTheStopFlag) {
    for (Command command : {Command::Exit, Command::Close}) {
        // A new fixture for each command keeps a flag raised by Exit from passing the check for
        // Close.
        Fixture f;
        f.start();
        f.view.calls.clear();
        f.controller->runCommand(command);
        EXPECT_TRUE(f.controller->stopFlag());
        EXPECT_EQ(f.view.calls, std::vector<std::string>{"close"});
    }
}

TEST(SettingsFrameCommands, AboutShowsNameLineAndVersionWithTheBanner) {
    Fixture f;
    f.start();
    f.controller->runCommand(Command::About);
    // ASSERT ends the test here if nothing was shown, before shown[0] would index an empty list.
    ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
    const auto& shown = f.fake.dialogs.shown[0];
    EXPECT_EQ(shown.kind, "AskWithButtons");
    EXPECT_EQ(shown.caption, "About");
    // The comparison is exact, including the separators, which are \n\r and not the usual \r\n.
    EXPECT_EQ(shown.text, "Varnimo\n\rHTML/Data\n\r1.4.6");
    EXPECT_EQ(shown.picture, platform::kBannerPicture);
    EXPECT_EQ(shown.pictureWidth, 48);
    EXPECT_EQ(shown.pictureHeight, 118);
    EXPECT_EQ(shown.buttonSet, 2);
}
