/*
 * Connects the parts of the settings window to the launcher's services, adding a plain beep and a
 * guarded way to write a file the user picked.
 */
#include "core/settings/settings_context.h"

#include "core/launcher/launcher.h"
#include "core/platform/dialogs.h"
#include "core/platform/services.h"
#include "core/storage/atomic_file.h"

#include <filesystem>
#include <system_error>

namespace varnimo::settings {

platform::Services& SettingsContext::services() const {
    return launcher.services();
}

void SettingsContext::beep() const {
    launcher.services().beeper.beep(platform::BeepKind::Plain);
}

bool SettingsContext::writeChosenFile(const std::string& file, const std::string& text) const {
    platform::Services& s = services();
    // With the error code a failing check does not throw but counts as "not there": the question
    // is skipped, and the write below reports what is wrong.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        s.beeper.beep(platform::BeepKind::Question);
        if (!s.dialogs.askOkCancel(platform::BoxKind::Warning,
                                   " The File " + file + " exists. Rewrite?"))
            return false;
    }
    if (const std::optional<std::string> error = storage::writeFileAtomically(file, text)) {
        s.dialogs.showError("Cannot create file \"" + file + "\". " + *error);
        return false;
    }
    return true;
}

} // namespace varnimo::settings
