/*
 * Edits the launch menu's new links through a dialog: the submenu's children become rows, the
 * returned rows replace them, and the launch menu is saved to the ini file. The rebuild has to
 * come before the save, which is given the menu and not the rows.
 */
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/launcher/new_links.h"
#include "core/model/link_services.h"
#include "core/settings/settings_controller.h"
#include "core/storage/options.h"

#include <algorithm>

namespace varnimo::settings_window {

namespace opt = store::options;

void SettingsController::showNewLinksDialog() {
    menu::LaunchMenu& launchMenu = m_launcher.launchMenu();
    menu::KeepOnTopSlowdown quiet(m_launcher.view());
    if (const menu::LaunchMenuItem* newLinks = menu::findNewLinksMenu(launchMenu)) {
        std::vector<NewLinkRow> rows;
        for (const menu::LaunchMenuItem& child : newLinks->items) {
            // Tags 1 to 4 are taken as the kind; for others it is derived from the target.
            const int kind = child.tag >= 1 && child.tag <= 4
                                 ? child.tag
                                 : static_cast<int>(common::linkKindOf(child.target));
            rows.push_back({child.fullCaption, child.target, kind});
        }
        rows = m_view.runNewLinksDialog(std::move(rows));
        // May erase the submenu behind newLinks, so that pointer is not to be used afterwards.
        rebuildNewLinks(rows);
        menu::saveNewLinks(launchMenu, m_launcher.ini());
    }
    launchMenu.updateGoEnabled();
}

void SettingsController::rebuildNewLinks(const std::vector<NewLinkRow>& rows) {
    menu::LaunchMenu& launchMenu = m_launcher.launchMenu();
    std::vector<menu::LaunchMenuItem>& go = launchMenu.go().items;
    // An empty list removes the whole submenu and skips the length lookup and the adding below.
    if (rows.empty()) {
        go.erase(std::remove_if(go.begin(), go.end(),
                                [](const menu::LaunchMenuItem& item) {
                                    return item.tag == menu::kNewLinksTag;
                                }),
                 go.end());
        return;
    }
    if (menu::LaunchMenuItem* newLinks = menu::findNewLinksMenu(launchMenu))
        newLinks->items.clear();
    // Used for rows with a kind; rows of kind 0 take the length from the options in memory.
    const int kindLength = opt::read(m_launcher.ini(), opt::kLengthItems);
    for (const NewLinkRow& row : rows) {
        if (row.kind != 0)
            menu::addNewLinkOfKind(launchMenu, row.caption, row.line,
                                   static_cast<std::uint8_t>(row.kind), kindLength);
        else
            menu::addNewLink(launchMenu, row.caption, row.line, m_options.lengthItems);
    }
}

} // namespace varnimo::settings_window
