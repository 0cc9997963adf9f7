// The Menu menu: the "New links" dialog, deleting the executed actions and the best links.

#include "core/launcher/executed_actions.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/platform/dialogs.h"
#include "core/storage/ini_file.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
namespace new_links_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;

namespace {

void executedAction(Fixture& f) {
    launcher::LaunchMenuItem item;
    item.caption = item.fullCaption = "Ed";
    item.target = "/bin/ed";
    item.kind = model::LinkKind::File;
    launcher::addExecutedAction(f.launcher.launchMenu(), item, 5, 30);
}

// Fills the table of best links but builds no submenu, so a rule that looked only at the table
// would give the wrong answer.
void bestEntryWithoutSubmenu(Fixture& f) {
    f.launcher.bestLinks().registerUse({"Ed", "/bin/ed"});
}

// A threshold of 1 lets the single registered use qualify for the submenu. GO's enabled state is
// brought up to date after the build, because it depends on the children. The closing ASSERT
// leaves only this helper when it fails, not the test that called it.
void bestLinksSubmenu(Fixture& f) {
    bestEntryWithoutSubmenu(f);
    f.launcher.bestLinks().setThreshold(1);
    launcher::buildBestLinksMenu(f.launcher.launchMenu(), f.launcher.bestLinks(), 50);
    f.launcher.launchMenu().updateGoEnabled();
    ASSERT_NE(launcher::findBestLinksMenu(f.launcher.launchMenu()), nullptr);
}

// The table is cleared after the submenu is built; the other way round there would be no entry to
// build it from.
void bestLinksSubmenuLeftAfterTableEmptied(Fixture& f) {
    bestLinksSubmenu(f);
    f.launcher.bestLinks().entries().clear();
}

} // namespace

// Runs once per RuleCase, which names a setup function, a menu entry and whether that entry should
// be enabled after the setup.
class MenuMenuRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(MenuMenuRules, EntryFollowsItsRule) {
    expectRule(GetParam());
}

// The three DeleteBest cases show that the entry needs both halves: a table entry without the
// submenu gives false, the submenu with an emptied table gives false, and both together give true.
// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuMenuRules,
    ::testing::Values(
        RuleCase{"DeleteExecutedWithoutActions", noSetup, TopMenu::Menu, Command::DeleteExecuted,
                 false},
        RuleCase{"DeleteExecutedWithAnAction", executedAction, TopMenu::Menu,
                 Command::DeleteExecuted, true},
        RuleCase{"NewLinksWithoutSubmenu", noSetup, TopMenu::Menu, Command::NewLinks, false},
        RuleCase{"NewLinksWithSubmenu", newLink, TopMenu::Menu, Command::NewLinks, true},
        RuleCase{"DeleteBestWithEntriesButNoSubmenu", bestEntryWithoutSubmenu, TopMenu::Menu,
                 Command::DeleteBest, false},
        RuleCase{"DeleteBestWithSubmenu", bestLinksSubmenu, TopMenu::Menu, Command::DeleteBest,
                 true},
        RuleCase{"DeleteBestWithSubmenuButEmptyTable", bestLinksSubmenuLeftAfterTableEmptied,
                 TopMenu::Menu, Command::DeleteBest, false}),
    ruleName);

TEST(SettingsFrameCommands, DeleteExecutedActionsEmptiesTheTopOfTheMenuAndTheSettings) {
    Fixture f;
    f.start();
    executedAction(f);
    launcher::saveExecutedActions(f.launcher.launchMenu(), f.launcher.ini());
    ASSERT_NE(f.iniValue("menu_often", "1Ed"), "<none>");
    f.controller->refreshMenu(TopMenu::Menu);
    f.controller->runCommand(Command::DeleteExecuted);
    EXPECT_EQ(f.launcher.launchMenu().items().size(), 4u);
    EXPECT_EQ(f.iniValue("menu_often", "1Ed"), "<none>");
    EXPECT_FALSE(enabledAfterRefresh(f, TopMenu::Menu, Command::DeleteExecuted));
}

TEST(SettingsFrameCommands, DeleteBestMenuAsksAndOnYesDropsSubmenuTableAndFile) {
    // A new Fixture for either answer keeps the deletion made by one round out of the other.
    for (int answer : {platform::answers::kNo, platform::answers::kYes}) {
        Fixture f;
        f.start();
        bestLinksSubmenu(f);
        // Writes the table to disk before the command runs. Without a file, the later check that
        // it is gone would pass for no reason.
        ASSERT_TRUE(f.launcher.bestLinks().saveEntries());
        const fs::path file = f.launcher.bestLinks().fileName();
        ASSERT_TRUE(fs::exists(file));
        fakes::ScriptedDialogs::Answer reply;
        reply.button = answer;
        f.fake.dialogs.answers.push_back(reply);
        f.controller->runCommand(Command::DeleteBest);

        ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
        const auto& shown = f.fake.dialogs.shown[0];
        EXPECT_EQ(shown.caption, "Warning");
        EXPECT_EQ(shown.text,
                  "Data about best links will are removed !\n\r\n\rDelete best menu  ?\n\r\n\r");
        EXPECT_EQ(shown.picture, 3);
        EXPECT_EQ(shown.pictureWidth, 48);
        EXPECT_EQ(shown.pictureHeight, 48);
        EXPECT_EQ(shown.buttonSet, platform::buttons::kYes | platform::buttons::kNo);

        // One flag drives the checks below, so the answer No must leave the submenu, the table,
        // the file and GO exactly as they were.
        const bool deleted = answer == platform::answers::kYes;
        EXPECT_EQ(launcher::findBestLinksMenu(f.launcher.launchMenu()) == nullptr, deleted);
        EXPECT_EQ(f.launcher.bestLinks().entries().empty(), deleted);
        EXPECT_EQ(fs::exists(file), !deleted);
        // The submenu was the only thing under "GO...", which is then unusable.
        EXPECT_EQ(f.launcher.launchMenu().go().items.empty(), deleted);
        EXPECT_EQ(f.launcher.launchMenu().go().enabled, !deleted);
    }
}

TEST(NewLinksDialog, ShowsTheSubmenuAndRebuildsItFromTheEditedList) {
    Fixture f;
    f.start();
    auto& launchMenu = f.launcher.launchMenu();
    launcher::addNewLink(launchMenu, "Docs", "/home/u/docs", 50);
    launcher::addNewLinkOfKind(launchMenu, "Site", "http://example.org", model::LinkKind::Website,
                               50);
    launcher::addNewLink(launchMenu, "Mail", "someone@example.org", 50);
    // The user deletes "Docs" and renames "Mail".
    f.view.newLinksEdit = [](std::vector<settings::NewLinkRow> rows) {
        rows.erase(rows.begin());
        rows[1].caption = "Someone";
        return rows;
    };
    f.controller->newLinksCommands().showNewLinksDialog();
    ASSERT_EQ(f.view.newLinksShown.size(), 1u);
    const auto& shown = f.view.newLinksShown[0];
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (settings::NewLinkRow{"Docs", "/home/u/docs", shown[0].kind}));
    EXPECT_EQ(shown[1],
              (settings::NewLinkRow{"Site", "http://example.org", model::LinkKind::Website}));
    EXPECT_EQ(shown[2].kind, model::LinkKind::Email)
        << "the kind of an item without one comes from its target";

    const launcher::LaunchMenuItem* newLinks = nullptr;
    for (const auto& item : launchMenu.go().items)
        if (item.role == launcher::MenuRole::NewLinks)
            newLinks = &item;
    ASSERT_NE(newLinks, nullptr);
    ASSERT_EQ(newLinks->items.size(), 2u);
    EXPECT_EQ(newLinks->items[0].fullCaption, "Site");
    EXPECT_EQ(newLinks->items[1].fullCaption, "Someone");
    EXPECT_EQ(newLinks->items[1].kind, model::LinkKind::Email);
    const auto lines = storage::IniFile(f.ini()).readSection("new_links");
    EXPECT_EQ(lines.size(), 2u);
}

TEST(NewLinksDialog, DeletingEveryEntryRemovesTheSubmenuAndItsLines) {
    Fixture f;
    f.start();
    auto& launchMenu = f.launcher.launchMenu();
    launcher::addNewLink(launchMenu, "Docs", "/home/u/docs", 50);
    launcher::saveNewLinks(launchMenu, f.launcher.ini());
    f.view.newLinksEdit = [](const std::vector<settings::NewLinkRow>&) {
        return std::vector<settings::NewLinkRow>{};
    };
    f.controller->newLinksCommands().showNewLinksDialog();
    for (const auto& item : launchMenu.go().items)
        EXPECT_NE(item.role, launcher::MenuRole::NewLinks);
    EXPECT_TRUE(storage::IniFile(f.ini()).readSection("new_links").empty());
    EXPECT_FALSE(launchMenu.go().enabled) << "GO... is usable only with children";

    // Without the submenu no dialog shows.
    f.controller->newLinksCommands().showNewLinksDialog();
    EXPECT_EQ(f.view.newLinksShown.size(), 1u);
}

} // namespace new_links_commands_test
} // namespace
