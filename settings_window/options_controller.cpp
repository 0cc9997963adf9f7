/*
 * Gives the options view's methods neutral bodies: the setters and click handlers ignore their
 * arguments, and the queries return an empty, false or zero result.
 */
#include "settings_window/settings_controller.h"

// Placeholder bodies until the options view is written.
namespace varnimo::settings_window {

// The literal lives as long as the program, so the pointer is non-null and stays valid.
const char* SettingsController::OptionCaption(std::size_t) { return ""; }
bool SettingsController::OptionChecked(std::size_t) const { return false; }
void SettingsController::ClickOption(std::size_t, bool) {}
void SettingsController::DoubleClickOption(std::size_t) {}
void SettingsController::SetLengthItems(int) {}
void SettingsController::SetLengthExAcItems(int) {}
void SettingsController::SetBestLink(int) {}
int SettingsController::BestSquareSide(int) { return 0; }
void SettingsController::SetPosition(int) {}
void SettingsController::SetMouseButton(int) {}
void SettingsController::SetPictureText(const std::string&) {}
std::string SettingsController::PictureHint() const { return {}; }
// The braces make an empty optional, not a default PicturePreview, so callers must test the result
// before using it.
std::optional<PicturePreview> SettingsController::ChoosePicture() { return {}; }
std::optional<PicturePreview> SettingsController::TakePicture(std::string) { return {}; }
void SettingsController::ChooseHotKey() {}
void SettingsController::OperatingSystemDialog() {}
void SettingsController::ShowNewLinksDialog() {}

} // namespace varnimo::settings_window
