#include "core/settings/new_links_commands.h"
#include "core/launcher/executed_actions.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/launcher/new_links.h"
#include "core/model/link_kind.h"
#include "core/settings/command_table.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_options.h"
#include "core/storage/options.h"

#include <algorithm>

namespace varnimo::settings {

namespace opt = storage::options;

NewLinksCommands::NewLinksCommands(SettingsContext& context, SettingsOptions& options)
    : m_context(context), m_options(options) {}

void NewLinksCommands::registerCommands(CommandTable& commands) {
    launcher::Launcher& launcher = m_context.launcher;
    // Capturing the reference binds to the launcher object, not to the local name, so the
    // conditions stay valid after this method returns for as long as the launcher lives.
    const auto hasNewLinks = [&launcher] {
        return launcher::findNewLinksMenu(launcher.launchMenu()) != nullptr;
    };
    const auto hasExecutedActions = [&launcher] {
        // Four items count as having no executed actions; a fifth makes the command available.
        return launcher.launchMenu().items().size() > 4;
    };
    const auto hasBestLinks = [&launcher] {
        return !launcher.bestLinks().entries().empty() &&
               launcher::findBestLinksMenu(launcher.launchMenu()) != nullptr;
    };
    commands.add(
        Command::NewLinks, [this] { showNewLinksDialog(); }, hasNewLinks);
    // The button has no condition, so showNewLinksDialog must cope with a missing submenu.
    commands.add(Command::NewLinksButton, [this] { showNewLinksDialog(); });
    commands.add(
        Command::DeleteExecuted, [this] { deleteExecutedActions(); }, hasExecutedActions);
    commands.add(
        Command::DeleteBest, [this] { deleteBestMenu(); }, hasBestLinks);
}

void NewLinksCommands::showNewLinksDialog() {
    launcher::LaunchMenu& launchMenu = m_context.launcher.launchMenu();
    launcher::KeepOnTopSlowdown quiet(m_context.launcher.view());
    if (!launchMenu.newLinks().empty()) {
        std::vector<NewLinkRow> rows;
        for (const launcher::NewLink& link : launchMenu.newLinks().links()) {
            const model::LinkKind kind = link.kind != model::LinkKind::Undetermined
                                             ? link.kind
                                             : model::linkKindOf(link.target);
            rows.push_back({link.name, link.target, kind});
        }
        rows = m_context.view.runNewLinksDialog(std::move(rows));
        rebuildNewLinks(rows);
        launcher::saveNewLinks(launchMenu, m_context.launcher.ini());
    }
    launchMenu.updateGoEnabled();
}

void NewLinksCommands::rebuildNewLinks(const std::vector<NewLinkRow>& rows) {
    launcher::LaunchMenu& launchMenu = m_context.launcher.launchMenu();
    // The dialog's rows replace the new links, entries and icons chosen so far included.
    launchMenu.newLinks().links().clear();
    launcher::showNewLinks(launchMenu);
    const int kindLength = opt::read(m_context.launcher.ini(), opt::kLengthItems);
    for (const NewLinkRow& row : rows) {
        if (row.kind != model::LinkKind::Undetermined)
            launcher::addNewLinkOfKind(launchMenu, row.caption, row.line, row.kind, kindLength);
        else
            launcher::addNewLink(launchMenu, row.caption, row.line, m_options.values().lengthItems);
    }
}

void NewLinksCommands::deleteExecutedActions() {
    launcher::deleteExecutedActions(m_context.launcher.launchMenu(), m_context.launcher.ini());
}

void NewLinksCommands::deleteBestMenu() {
    launcher::Launcher& launcher = m_context.launcher;
    const std::string lineBreak = "\n\r";
    const std::string text = "Data about best links will are removed !" + lineBreak + lineBreak +
                             "Delete best menu  ?" + lineBreak + lineBreak;
    constexpr int kDeletePicture = 3;
    const int answer = launcher.services().dialogs.askWithButtons(
        {.caption = "Warning",
         .text = text,
         .buttons = platform::buttons::kYes | platform::buttons::kNo,
         .picture = kDeletePicture,
         .pictureSize = {48, 48}});
    if (answer != platform::answers::kYes)
        return;
    launcher::LaunchMenu& launchMenu = launcher.launchMenu();
    if (launcher::findBestLinksMenu(launchMenu) != nullptr) {
        launchMenu.go().items.erase(launchMenu.go().items.begin());
        launchMenu.updateGoEnabled();
    }
    launcher.bestLinks().deleteAll();
}

} // namespace varnimo::settings
