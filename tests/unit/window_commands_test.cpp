// The window's own commands: switching views, closing, About.

#include "core/platform/dialogs.h"
#include "settings_fixture.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
namespace window_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;
using settings::ViewMode;
namespace answers = platform::answers;

// F12 goes in as a key press and SwitchView as a command, and both must flip the same view mode,
// so the second half of the test undoes the first. Each half checks the mode, both button groups
// and the menus, because a view that switched without its menus would leave commands enabled that
// don't belong to it.
TEST(SettingsFrameViews, F12SwitchesViewsWithTheirMenusPanelAndJumpButtons) {
    Fixture f;
    f.start();
    toolsWithItem(f);
    // The window is asked to show itself again once the view has switched.
    std::vector<ViewMode> refreshedIn;
    // Records the mode in force at the moment of each refresh, not just that one happened. Only
    // the last entry is checked, so an earlier refresh is allowed, but the final one must already
    // see the Options view.
    f.view.onRefresh = [&] { refreshedIn.push_back(f.controller->viewMode()); };
    EXPECT_TRUE(f.controller->shortcutKey({platform::Key::F12}));
    EXPECT_EQ(f.controller->viewMode(), ViewMode::Options);
    ASSERT_FALSE(refreshedIn.empty());
    EXPECT_EQ(refreshedIn.back(), ViewMode::Options);
    EXPECT_FALSE(f.controller->itemButtonsVisible());
    EXPECT_FALSE(f.controller->jumpButtonsVisible());
    // These four menus go off in the Options view, and the same four are checked again after
    // switching back. The six in the next loop must stay usable.
    for (TopMenu m : {TopMenu::Sections, TopMenu::Items, TopMenu::AddLink, TopMenu::Find})
        EXPECT_FALSE(f.controller->menuEnabled(m)) << settings::topMenuCaption(m);
    for (TopMenu m : {TopMenu::File, TopMenu::Edit, TopMenu::View, TopMenu::Menu,
                      TopMenu::Parameter, TopMenu::Help})
        EXPECT_TRUE(f.controller->menuEnabled(m)) << settings::topMenuCaption(m);

    f.controller->runCommand(Command::SwitchView);
    EXPECT_EQ(f.controller->viewMode(), ViewMode::Sections);
    EXPECT_TRUE(f.controller->itemButtonsVisible());
    EXPECT_TRUE(f.controller->jumpButtonsVisible());
    for (TopMenu m : {TopMenu::Sections, TopMenu::Items, TopMenu::AddLink, TopMenu::Find})
        EXPECT_TRUE(f.controller->menuEnabled(m)) << settings::topMenuCaption(m);
}

// With quick_start=1 a close only hides the window. The argument of closeCommand decides the stop
// flag alone: true raises it, false leaves it down, and hiding is the same in both rounds.
TEST(SettingsFrameCommands, CloseHidesWithQuickStartKeepingTheEditsWithoutAQuestion) {
    for (const bool fromCommand : {true, false}) {
        Fixture f;
        f.writeFile(f.ini(), "[setting]\r\nquick_start=1\r\n");
        f.start();
        const std::string path = f.controller->document().path();
        // Read before toolsWithItem changes the document, so the comparison after closing shows
        // that hiding wrote nothing to the file.
        const std::string saved = f.readFile(path);
        toolsWithItem(f);
        // Drops the calls made during start and setup. The check below compares the whole list, so
        // a leftover call would fail it.
        f.view.calls.clear();
        f.controller->windowCommands().closeCommand(fromCommand);
        EXPECT_EQ(f.view.calls, std::vector<std::string>{"hide"});
        EXPECT_EQ(f.controller->stopFlag(), fromCommand);
        EXPECT_TRUE(f.fake.dialogs.shown.empty());
        EXPECT_EQ(f.readFile(path), saved);
        // The section added above is still in memory, so the edits outlive the hidden window
        // although the file lacks them.
        EXPECT_EQ(f.controller->document().sections().sections.size(), 1u);
    }
}

// Closing with unsaved changes asks; Yes saves as F2 does, and a save that fails keeps the
// window open and asks again the next time.
TEST(SettingsFrameCommands, ClosingWithUnsavedChangesAsksFirst) {
    // One row per path through closing. The "saved" row scripts Cancel on purpose: if a question
    // were asked there after all, Cancel would be its answer. The two rows with No or Cancel and a
    // failing save show that the outcome doesn't depend on whether the file could be written.
    const struct {
        const char* name;
        bool unsaved;
        int answer;
        bool saveFails;
        bool closes;
        bool written;
    } cases[] = {
        {"saved", false, answers::kCancel, false, true, false},
        {"unsaved, Yes", true, answers::kYes, false, true, true},
        {"unsaved, Yes, save fails", true, answers::kYes, true, false, false},
        {"unsaved, No", true, answers::kNo, false, true, false},
        {"unsaved, No, save would fail", true, answers::kNo, true, true, false},
        {"unsaved, Cancel", true, answers::kCancel, false, false, false},
        {"unsaved, Cancel, save would fail", true, answers::kCancel, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const fs::path data = f.folder() / "links.html";
        f.writeFile(data, datafileWith({"One"}));
        f.writeFile(f.ini(), "[DataFile]\r\nPath=" + data.string() + "\r\n");
        f.start();
        const std::string before = f.readFile(data);
        // The name is changed directly in the document, without a command, and the document must
        // still notice it as an unsaved change.
        if (c.unsaved)
            f.controller->document().sections().sections[0].name = "Renamed";
        // Replaces the permissions with read bits only, which is meant to make the save fail while
        // readFile below can still compare the content. It has to come after start(), once the
        // data file has been written.
        if (c.saveFails)
            fs::permissions(data, fs::perms::owner_read | fs::perms::group_read);
        fakes::ScriptedDialogs::Answer a;
        a.button = c.answer;
        f.fake.dialogs.answers.push_back(a);
        f.view.calls.clear();
        f.controller->runCommand(Command::Exit);

        // Only the last call counts, so saving may trigger other view calls before the close. The
        // empty check comes first because back() needs an element.
        const bool closed = !f.view.calls.empty() && f.view.calls.back() == "close";
        EXPECT_EQ(closed, c.closes);
        const std::vector<std::string> asked = f.fake.dialogs.texts("AskWithButtons");
        // With nothing asked there is no dialog to inspect, so the checks on the question are
        // skipped.
        if (!c.unsaved) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], "Save changes to " + data.string() + "?");
        EXPECT_EQ(f.fake.dialogs.shown[0].buttonSet,
                  platform::buttons::kYes | platform::buttons::kNo | platform::buttons::kCancel);
        EXPECT_EQ(f.readFile(data).find("Renamed") != std::string::npos, c.written);
        // Only a successful save clears the unsaved state. Answering No closes the window yet
        // leaves the document marked as changed.
        EXPECT_EQ(f.controller->document().hasUnsavedChanges(), !c.written);
        if (c.saveFails && c.answer == answers::kYes) {
            ASSERT_EQ(f.fake.dialogs.errors().size(), 1u);
            // rfind with position 0 is a starts-with test: the message must begin with the path
            // and a colon, and the reason after it is left open.
            EXPECT_EQ(f.fake.dialogs.errors()[0].rfind(data.string() + ": ", 0), 0u);
            EXPECT_EQ(f.readFile(data), before);
            // The edits are still there, and closing again asks again.
            f.fake.dialogs.shown.clear();
            f.controller->runCommand(Command::Exit);
            EXPECT_EQ(f.fake.dialogs.texts("AskWithButtons").size(), 1u);
            EXPECT_EQ(f.controller->document().sections().sections[0].name, "Renamed");
        }
    }
}

// Without quick_start and with no edits, both commands close at once. Comparing the whole call
// list also rules out a "hide" before the "close".
TEST(SettingsFrameCommands, ExitAndTheCloseButtonRaiseTheStopFlag) {
    for (Command command : {Command::Exit, Command::Close}) {
        Fixture f;
        f.start();
        f.view.calls.clear();
        f.controller->runCommand(command);
        EXPECT_TRUE(f.controller->stopFlag());
        EXPECT_EQ(f.view.calls, std::vector<std::string>{"close"});
    }
}

// About uses the same AskWithButtons dialog as the save question. The text is compared exactly,
// including its "\n\r" line breaks, so the usual "\r\n" order would fail here.
TEST(SettingsFrameCommands, AboutShowsNameLineAndVersionWithTheBanner) {
    Fixture f;
    f.start();
    f.controller->runCommand(Command::About);
    ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
    const auto& shown = f.fake.dialogs.shown[0];
    EXPECT_EQ(shown.kind, "AskWithButtons");
    EXPECT_EQ(shown.caption, "About");
    EXPECT_EQ(shown.text, "Varnimo\n\rHTML/Data\n\r1.4.6");
    EXPECT_EQ(shown.picture, platform::kBannerPicture);
    EXPECT_EQ(shown.pictureWidth, 48);
    EXPECT_EQ(shown.pictureHeight, 118);
    EXPECT_EQ(shown.buttonSet, 2);
}

// F2 that failed leaves the edits unsaved: closing still asks, and No is what drops them.
TEST(SettingsFrameCommands, ClosingAfterAFailedSaveAsksBeforeDroppingTheEdits) {
    Fixture f;
    const fs::path data = f.folder() / "links.html";
    f.writeFile(data, datafileWith({"One"}));
    f.writeFile(f.ini(), "[DataFile]\r\nPath=" + data.string() + "\r\n");
    f.start();
    f.controller->document().sections().sections[0].name = "Renamed";
    fs::permissions(data, fs::perms::owner_read | fs::perms::group_read);
    // The failed save must report exactly one error and leave the document marked as changed,
    // since that mark is what makes the later Exit ask.
    f.controller->runCommand(Command::SaveAll);
    ASSERT_EQ(f.fake.dialogs.errors().size(), 1u);
    EXPECT_TRUE(f.controller->document().hasUnsavedChanges());

    fakes::ScriptedDialogs::Answer cancel;
    cancel.button = answers::kCancel;
    f.fake.dialogs.answers.push_back(cancel);
    // Forgets the save error, so that what is recorded from here on belongs to Exit alone.
    f.fake.dialogs.shown.clear();
    f.view.calls.clear();
    f.controller->runCommand(Command::Exit);
    EXPECT_EQ(f.fake.dialogs.texts("AskWithButtons"),
              std::vector<std::string>{"Save changes to " + data.string() + "?"});
    // Cancel may leave no view calls at all or some other last call; what must not appear at the
    // end is "close".
    EXPECT_TRUE(f.view.calls.empty() || f.view.calls.back() != "close");
    EXPECT_EQ(f.controller->document().sections().sections[0].name, "Renamed");
}

} // namespace window_commands_test
} // namespace
