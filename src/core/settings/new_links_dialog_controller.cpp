#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/launcher/new_links.h"
#include "core/model/link_services.h"
#include "core/settings/settings_controller.h"
#include "core/storage/options.h"

#include <algorithm>

namespace varnimo::settings_window {

namespace opt = store::options;

void SettingsController::ShowNewLinksDialog() {
    menu::LaunchMenu& pm = m_launcher.pm();
    menu::QuietTimer1 quiet(m_launcher.view());
    if (const menu::TMenuItemKem* newLinks = menu::FindNewLinksMenu(pm)) {
        std::vector<NewLinkRow> rows;
        for (const menu::TMenuItemKem& child : newLinks->Items) {
            const int kind = child.Tag >= 1 && child.Tag <= 4
                                 ? child.Tag
                                 : static_cast<int>(common::LinkKindOf(child.Str));
            rows.push_back({child.CaptionStr, child.Str, kind});
        }
        rows = m_view.runNewLinksDialog(std::move(rows));
        RebuildNewLinks(rows);
        menu::SaveNewLinks(pm, m_launcher.ini());
    }
    pm.updateGoEnabled();
}

void SettingsController::RebuildNewLinks(const std::vector<NewLinkRow>& rows) {
    menu::LaunchMenu& pm = m_launcher.pm();
    std::vector<menu::TMenuItemKem>& go = pm.go().Items;
    if (rows.empty()) {
        go.erase(std::remove_if(
                     go.begin(), go.end(),
                     [](const menu::TMenuItemKem& item) { return item.Tag == menu::NewLinksTag; }),
                 go.end());
        return;
    }
    if (menu::TMenuItemKem* newLinks = menu::FindNewLinksMenu(pm))
        newLinks->Items.clear();
    const int kindLength = opt::Read(m_launcher.ini(), opt::LengthItems);
    for (const NewLinkRow& row : rows) {
        if (row.kind != 0)
            menu::AddNewLinkOfKind(pm, row.caption, row.line, static_cast<std::uint8_t>(row.kind),
                                   kindLength);
        else
            menu::AddNewLink(pm, row.caption, row.line, m_options.lengthItems);
    }
}

} // namespace varnimo::settings_window
