#pragma once

#include "core/settings/options_commands.h"
#include "core/settings/settings_view.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace varnimo::menu {
class Launcher;
}

namespace varnimo::settings_window {

// The add-section dialog: the trimmed name and the chosen type; nothing when cancelled or
// when the name is blank.
std::optional<NewSectionAnswer> runAddSectionDialog(QWidget* parent, const std::string& proposed);

// The "New links" dialog over the rows; the rows as the user left them, in their order.
std::vector<NewLinkRow> runNewLinksDialog(QWidget* parent, const std::vector<NewLinkRow>& rows,
                                          menu::Launcher& launcher);

// The menu show delay dialog; OK writes the delay.
void runMenuDelayDialog(QWidget* parent, OptionsCommands& commands);

} // namespace varnimo::settings_window
