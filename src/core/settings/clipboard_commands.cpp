#include "core/settings/clipboard_commands.h"

#include "core/launcher/launcher.h"
#include "core/platform/hot_keys.h"
#include "core/platform/services.h"
#include "core/settings/command_table.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"

namespace varnimo::settings {

void ClipboardCommands::registerCommands(CommandTable& commands) {
    // In the options view only the picture field takes text.
    const auto enabled = [this] {
        return m_context.viewMode == ViewMode::Sections ? !m_document.sections().sections.empty()
                                                        : m_context.view.pictureFieldHasFocus();
    };
    const auto copyCaption = [this]() -> std::string {
        const bool copyAndAdd =
            m_context.services().desktop.isKeyDown(platform::keys::kVkControl) &&
            m_document.sections().current() != nullptr && !m_context.view.itemListEditing();
        return copyAndAdd ? "Copy and add" : "";
    };
    commands.addNotBuilt(Command::Copy, enabled, copyCaption);
    for (Command command : {Command::Cut, Command::Paste})
        commands.addNotBuilt(command, enabled);
}

} // namespace varnimo::settings
