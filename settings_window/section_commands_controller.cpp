/*
 * Gives the section, tab and icon commands empty bodies, so calling them leaves the section list
 * and the current section as they were.
 */
#include "settings_window/settings_controller.h"

// Placeholder bodies until the section commands are written.
namespace varnimo::settings_window {

void SettingsController::AddSection() {}
void SettingsController::DeleteSection() {}
void SettingsController::RenameSection() {}
void SettingsController::ChangeType() {}
void SettingsController::IncludeExcludeSection() {}
void SettingsController::MoveButton(int) {}
void SettingsController::MoveSection(int) {}
void SettingsController::SectionNavigator() {}
void SettingsController::JumpFirst() {}
void SettingsController::JumpMiddle() {}
void SettingsController::JumpLast() {}
void SettingsController::ActivateSection(std::size_t) {}
// The index may be absent; both cases are ignored alike.
void SettingsController::TabMouseDown(std::optional<std::size_t>) {}
void SettingsController::TabMouseUp() {}
void SettingsController::TabKeyUp(unsigned) {}
void SettingsController::TabDoubleClick() {}
void SettingsController::IconRefresh(std::size_t) {}
// Answers false for any index, in or out of range, without looking at the sections.
bool SettingsController::iconsLoaded(std::size_t) const { return false; }

} // namespace varnimo::settings_window
