#include "core/launcher/run_menu_item.h"

#include "core/model/link_kind.h"
#include "core/model/link_running.h"

namespace varnimo::launcher {

bool executeByKind(const platform::Services& services, const LaunchMenuItem& item) {
    const std::string& target = item.target;
    switch (item.kind) {
    case model::LinkKind::File:
        return model::runFile(services, target, false);
    case model::LinkKind::Folder:
        return model::openFolder(services, target);
    case model::LinkKind::Website:
        // Counted as run whatever the browser does with it, unless it was refused.
        return model::openWebsite(services, target);
    case model::LinkKind::Email:
        if (model::isEmail(target))
            return model::sendMailTo(services, target);
        services.dialogs.showError("Possible error[" + target + "]");
        return false;
    case model::LinkKind::Undetermined:
        break;
    }
    return false;
}

} // namespace varnimo::launcher
