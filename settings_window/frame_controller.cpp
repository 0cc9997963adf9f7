/*
 * Gives the controller's menu, shortcut and command methods bodies that do nothing or return a
 * fixed answer.
 */
#include "settings_window/settings_controller.h"

// Placeholder bodies until the frame's rules are written.
namespace varnimo::settings_window {

void SettingsController::SwitchView() {}
void SettingsController::RefreshMenu(TopMenu) {}
const EntryState& SettingsController::entryState(Command) const {
    // Returned by reference, so it has to outlive the call; one static object, built on first use,
    // serves all commands.
    static const EntryState none;
    return none;
}
bool SettingsController::menuEnabled(TopMenu) const { return true; }
bool SettingsController::ShortcutKey(unsigned, unsigned) { return false; }
bool SettingsController::KeyPreview(unsigned, unsigned) { return false; }
void SettingsController::RunCommand(Command) {}
void SettingsController::CloseCommand(bool) {}
void SettingsController::DeleteAllButton() {}
void SettingsController::About() {}

} // namespace varnimo::settings_window
