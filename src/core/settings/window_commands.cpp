/*
 * Binds the window's commands to handlers that change the shared settings context and then act on
 * its view, leaving the question about unsaved edits to the settings document. The handlers
 * capture this object, so it must outlive the command table's use of them.
 */
#include "core/settings/window_commands.h"

#include "core/platform/dialogs.h"
#include "core/platform/services.h"
#include "core/platform/version.h"
#include "core/settings/command_table.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"
#include "core/settings/settings_options.h"

namespace varnimo::settings {

void WindowCommands::registerCommands(CommandTable& commands) {
    commands.add(Command::SwitchView, [this] { switchView(); });
    commands.add(Command::Exit, [this] { closeCommand(true); });
    commands.add(Command::Close, [this] { closeCommand(true); });
    commands.add(Command::About, [this] { about(); });
    // The manual.
}

void WindowCommands::switchView() {
    // Any mode other than Sections leads back to Sections.
    m_context.viewMode =
        m_context.viewMode == ViewMode::Sections ? ViewMode::Options : ViewMode::Sections;
    // Derived from the mode just set, so it must follow the switch and precede the refresh that
    // shows both.
    m_context.itemButtonsVisible = m_context.viewMode == ViewMode::Sections;
    m_context.view.refresh();
}

void WindowCommands::closeCommand(bool fromCommand) {
    // Set before the quick start check, so a command raises the flag even when the window merely
    // hides; a call with false leaves it as it was.
    if (fromCommand)
        m_context.stopFlag = true;
    // With quick start the window only hides, keeping every unsaved edit; closing asks first.
    if (m_options.values().quickStart)
        m_context.view.hideOffScreen();
    else
        m_document.confirmClose([this] { m_context.view.closeWindow(); });
}

void WindowCommands::about() {
    m_context.services().dialogs.askWithButtons({.caption = "About",
                                                 .text = "Varnimo\n\rHTML/Data\n\r" VARNIMO_VERSION,
                                                 .buttons = platform::buttons::kCancel,
                                                 .picture = platform::kBannerPicture,
                                                 .pictureSize = {48, 118}});
}

} // namespace varnimo::settings
