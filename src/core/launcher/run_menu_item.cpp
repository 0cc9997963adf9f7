#include "core/launcher/run_menu_item.h"

#include "core/model/link_services.h"

namespace varnimo::menu {

bool executeByKind(const common::Services& services, const LaunchMenuItem& item) {
    const std::string& target = item.target;
    switch (item.tag) {
    case common::LinkKind::File:
        return common::runFile(services, target, false);
    case common::LinkKind::Folder:
        return common::openFolder(services, target);
    case common::LinkKind::Website:
        // Counted as run whatever the browser does with it.
        common::openWebsite(services, target);
        return true;
    case common::LinkKind::Email:
        if (common::isEmail(target)) {
            common::sendMailTo(services, target);
            return true;
        }
        services.dialogs.showError("Possible error[" + target + "]");
        return false;
    default:
        return false;
    }
}

} // namespace varnimo::menu
