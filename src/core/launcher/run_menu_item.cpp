#include "core/launcher/run_menu_item.h"

#include "core/model/link_services.h"

namespace varnimo::menu {

bool ExecuteByKind(const common::Services& services, const TMenuItemKem& item) {
    const std::string& target = item.Str;
    switch (item.Tag) {
    case common::LinkKind::File:
        return common::RunFile(services, target, false);
    case common::LinkKind::Folder:
        return common::OpenFolder(services, target);
    case common::LinkKind::Website:
        // Counted as run whatever the browser does with it.
        common::OpenWebsite(services, target);
        return true;
    case common::LinkKind::Email:
        if (common::IsEmail(target)) {
            common::SendMailTo(services, target);
            return true;
        }
        services.dialogs.ShowError("Possible error[" + target + "]");
        return false;
    default:
        return false;
    }
}

} // namespace varnimo::menu
