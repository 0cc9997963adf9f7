/*
 * Starts a menu item's target with the service that fits its tag, which holds the link kind. File
 * and folder pass on the result of their service.
 */
#include "core/launcher/run_menu_item.h"

#include "core/model/link_services.h"

namespace varnimo::launcher {

bool executeByKind(const platform::Services& services, const LaunchMenuItem& item) {
    const std::string& target = item.target;
    switch (item.tag) {
    case model::LinkKind::File:
        return model::runFile(services, target, false);
    case model::LinkKind::Folder:
        return model::openFolder(services, target);
    case model::LinkKind::Website:
        // Counted as run whatever the browser does with it.
        model::openWebsite(services, target);
        return true;
    case model::LinkKind::Email:
        // The address is checked first, so a malformed one shows an error and counts as not run.
        if (model::isEmail(target)) {
            model::sendMailTo(services, target);
            return true;
        }
        services.dialogs.showError("Possible error[" + target + "]");
        return false;
    // A tag of no known kind starts nothing and shows no message.
    default:
        return false;
    }
}

} // namespace varnimo::launcher
