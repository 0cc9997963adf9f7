#include "core/settings/settings_context.h"

#include "core/launcher/launcher.h"
#include "core/platform/services.h"

namespace varnimo::settings {

platform::Services& SettingsContext::services() const {
    return launcher.services();
}

void SettingsContext::beep() const {
    launcher.services().beeper.beep(platform::BeepKind::Plain);
}

} // namespace varnimo::settings
