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
    menu::LaunchMenu& pm = m_launcher.pm();
    menu::QuietTimer1 quiet(m_launcher.view());
    if (const menu::TMenuItemKem* newLinks = menu::findNewLinksMenu(pm)) {
        std::vector<NewLinkRow> rows;
        for (const menu::TMenuItemKem& child : newLinks->items) {
            const int kind = child.tag >= 1 && child.tag <= 4
                                 ? child.tag
                                 : static_cast<int>(common::linkKindOf(child.str));
            rows.push_back({child.captionStr, child.str, kind});
        }
        rows = m_view.runNewLinksDialog(std::move(rows));
        rebuildNewLinks(rows);
        menu::saveNewLinks(pm, m_launcher.ini());
    }
    pm.updateGoEnabled();
}

void SettingsController::rebuildNewLinks(const std::vector<NewLinkRow>& rows) {
    menu::LaunchMenu& pm = m_launcher.pm();
    std::vector<menu::TMenuItemKem>& go = pm.go().items;
    if (rows.empty()) {
        go.erase(std::remove_if(
                     go.begin(), go.end(),
                     [](const menu::TMenuItemKem& item) { return item.tag == menu::kNewLinksTag; }),
                 go.end());
        return;
    }
    if (menu::TMenuItemKem* newLinks = menu::findNewLinksMenu(pm))
        newLinks->items.clear();
    const int kindLength = opt::read(m_launcher.ini(), opt::kLengthItems);
    for (const NewLinkRow& row : rows) {
        if (row.kind != 0)
            menu::addNewLinkOfKind(pm, row.caption, row.line, static_cast<std::uint8_t>(row.kind),
                                   kindLength);
        else
            menu::addNewLink(pm, row.caption, row.line, m_options.lengthItems);
    }
}

} // namespace varnimo::settings_window
